#!/usr/bin/env bash
# The real window under Xvfb ends on a stop signal (a desktop logout sends
# SIGTERM) as it does on the first close: she says "Preparing to
# shutdown...", writes what she learned and ends; a second signal on the way
# ends her at once, with the same writes. Then the terminal, started on the
# same folder, recalls what the window was told.
# With the session manager of the tests, the desktop session's logout does
# the same.
#   signal_test.sh ZERELDA WORKDIR [SESSION_END]
set -u
. "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
zerelda=$1
work=$2
session_end=${3:-}

screen_test_begin "window signal test" "$work" '*/stderr.log' '*/transcript.jsonl' xvfb.log

xvfb_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null
  end_processes "$app_pid" "$xvfb_pid"
}
trap cleanup EXIT

xvfb_start 151 210 "$work/xvfb.log" -screen 0 1024x768x24

# learned NAME [ENVIRONMENT...]: the window, started with the environment
# given, is told a line; sets RUN and app_pid.
learned() {
  local name=$1
  shift
  RUN=$work/$name
  mkdir -p "$RUN"
  env "$@" "$zerelda" --home "$RUN/home" --json --seed 1 >"$RUN/transcript.jsonl" 2>"$RUN/stderr.log" &
  app_pid=$!
  local window
  window=$(main_window) || fail "$name: the main window did not appear"
  wait_for 20 greeted "$RUN/transcript.jsonl" || fail "$name: no greeting"
  type_line "$window" 'My cat is called Tom' 60
  replied() { sed -n '/"user": "My cat is called Tom."/,$p' "$RUN/transcript.jsonl" | grep -q '"text"'; }
  wait_for 20 replied || fail "$name: no reply to the typed line"
  import -window root "$RUN/before.png" 2>/dev/null
}

# Waits for the window to end, and asks the terminal on the same folder
# what it was told.
remembered() {
  local name=$1
  wait_for 20 ended "$app_pid" || fail "$name: the window did not end"
  ENDED_AT=$SECONDS
  wait "$app_pid"
  local status=$?
  app_pid=
  [ "$status" -eq 0 ] || fail "$name: ended with status $status"
  [ "$(grep -c 'My cat is called Tom.' "$RUN/home/Personal.FCT")" -eq 1 ] ||
    fail "$name: the fact file does not hold the statement once"
  printf 'What is my cat called?\n' | timeout 60 "$zerelda" --console --home "$RUN/home" --json --seed 1 \
    >"$RUN/asked.jsonl" 2>/dev/null
  grep -q 'Your cat is called Tom.' "$RUN/asked.jsonl" || fail "$name: she forgot what the window was told"
}

# told NAME SIGNALS...: the window learns a line and gets the signals.
told() {
  local name=$1
  shift
  learned "$name"
  local signalled=$SECONDS
  for signal in "$@"; do
    kill -"$signal" "$app_pid"
    sleep 0.3
  done
  wait_for 20 grep -q '"text": "Preparing to shutdown..."' "$RUN/transcript.jsonl" || fail "$name: no shutdown"
  # The window shows the last reply while it stops.
  sleep 4
  kill -0 "$app_pid" 2>/dev/null && import -window root "$RUN/stopping.png" 2>/dev/null
  remembered "$name"
  STOP_SECONDS=$(( ENDED_AT - signalled ))
}

told term TERM
[ "$STOP_SECONDS" -ge 6 ] || fail "term: ended before the seven seconds of the stop"
echo "window signal test: SIGTERM stops the window with every write"
told term-twice TERM TERM
[ "$STOP_SECONDS" -le 6 ] || fail "term-twice: the second signal did not end it at once"
echo "window signal test: a second SIGTERM ends it at once with every write"

# The desktop session's logout, from a session manager.
if [ -n "$session_end" ]; then
  mkdir -p "$work/session"
  mkfifo "$work/session/manager-in"
  "$session_end" <"$work/session/manager-in" >"$work/session/manager.log" 2>&1 &
  manager_pid=$!
  exec 8>"$work/session/manager-in"
  wait_for 10 test -s "$work/session/manager.log" || fail "session: no session manager"
  learned session SESSION_MANAGER="$(head -1 "$work/session/manager.log")"
  grep -q '^registered$' "$work/session/manager.log" || fail "session: the window did not join the session"
  echo logout >&8
  wait_for 20 grep -q '^saved$' "$work/session/manager.log" || fail "session: the window did not save"
  # Written when the session asks, before it ends the program.
  kill -0 "$app_pid" 2>/dev/null || fail "session: the window ended before the session told it to"
  grep -q 'My cat is called Tom.' "$RUN/home/Personal.FCT" || fail "session: nothing written when the session asked"
  [ -f "$RUN/home/Memory.bak" ] || fail "session: the memory was not written when the session asked"
  echo die >&8
  wait_for 20 grep -q '^gone$' "$work/session/manager.log" || fail "session: the window did not leave the session"
  remembered session
  exec 8>&-
  wait "$manager_pid"
  echo "window signal test: the session's logout writes everything"
fi
echo "window signal test: passed"
