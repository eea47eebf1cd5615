# Shared by the tests that run the real program in the terminal: starting
# it on a pipe that the test types into, waiting for what it says, and
# ending it. Sourced with ZERELDA and WORK set.

fail() {
  echo "$(basename "$0"): $*" >&2
  for log in "$WORK"/*/out "$WORK"/*/err; do
    [ -s "$log" ] && { echo "--- $log" >&2; tail -8 "$log" >&2; }
  done
  exit 1
}

. "$(dirname "${BASH_SOURCE[0]}")/../wait_for.sh"

# start NAME [ARGS...]: Zerelda in the terminal, with the program folder
# $WORK/NAME/home; the test types on file descriptor 9 with `say`. Sets PID.
start() {
  local name=$1
  shift
  RUN=$WORK/$name
  mkdir -p "$RUN"
  rm -f "$RUN/in"
  mkfifo "$RUN/in"
  "$ZERELDA" --console --home "$RUN/home" --json --seed 1 "$@" <"$RUN/in" >"$RUN/out" 2>"$RUN/err" &
  PID=$!
  exec 9>"$RUN/in"
  wait_for 20 greeted || fail "$name: no greeting"
}
greeted() { [ "$(grep -c '"text"' "$RUN/out")" -ge 2 ]; }
say() { printf '%s\n' "$@" >&9; }
# Waits for the user line that starts with $1 to be posted and answered.
answered() {
  local line="\"user\": \"$1"
  reply_after() { awk -v line="$line" 'index($0, line) { seen = 1; next } seen && /"text"/ { found = 1 } END { exit !found }' "$RUN/out"; }
  wait_for 20 reply_after || fail "$(basename "$RUN"): '${1:0:60}' was not taken and answered"
}
# Waits up to $1 seconds for the program to end; its status in STATUS.
ended() {
  exec 9>&-
  for (( i = 0; i < $1 * 10; i++ )); do
    kill -0 "$PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$PID" 2>/dev/null && { kill -KILL "$PID"; fail "$(basename "$RUN"): did not end"; }
  wait "$PID"
  STATUS=$?
}
# ask NAME LINES...: the program again on the folder of NAME, typing the
# lines and then ending its input; what it said is in $WORK/NAME/asked and
# asked.err.
ask() {
  local name=$1
  shift
  printf '%s\n' "$@" | timeout 60 "$ZERELDA" --console --home "$WORK/$name/home" --json --seed 1 \
    >"$WORK/$name/asked" 2>"$WORK/$name/asked.err" || fail "$name: ended badly"
}
