#!/usr/bin/env bash
# The real program in the terminal, as a person uses it: the signals that
# end it (a logout, a closed terminal, kill, Ctrl-C, Ctrl-\) write what she
# learned before it ends; lines pasted at once, typed quickly or ending the
# input are all taken, in order; a very long line is cut and answered.
#   terminal_test.sh ZERELDA WORKDIR
set -u
ZERELDA=$1
WORK=$2
. "$(dirname "$0")/process.sh"
rm -rf "$WORK"
mkdir -p "$WORK"

# Learn, signal, start again, recall. Two signals end it at once, with the
# same writes.
signalled() {
  local name=$1
  shift
  start "$name"
  say "My cat is called Tom."
  answered "My cat is called Tom."
  for signal in "$@"; do
    kill -"$signal" "$PID"
    sleep 0.3
  done
  ended 20
  [ "$STATUS" -eq 0 ] || fail "$name: ended with status $STATUS"
  ask "$name" "What is my cat called?"
  grep -q 'Your cat is called Tom.' "$WORK/$name/asked" || fail "$name: she forgot what she learned"
}
pids=()
for signals in TERM HUP QUIT INT "TERM TERM"; do
  # shellcheck disable=SC2086
  (signalled "signal-${signals// /-}" $signals) &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || exit 1; done
echo "terminal test: every stop signal saves what she learned"

# Twenty lines pasted at once, twenty typed 50 ms apart, and a last one
# just before the input ends.
start lines
expected=()
batch=()
for n in $(seq 1 20); do
  batch+=("Pasted line $n is here.")
done
say "${batch[@]}"
expected+=("${batch[@]}")
for n in $(seq 1 20); do
  say "Quick line $n is here."
  expected+=("Quick line $n is here.")
  sleep 0.05
done
say "The last line is here."
expected+=("The last line is here." "Shutdown.")
ended 60
taken=$(grep -o '"user": "[^"]*"' "$RUN/out" | sed 's/"user": "\(.*\)"/\1/')
[ "$taken" = "$(printf '%s\n' "${expected[@]}")" ] ||
  fail "lines: not every line was taken in order: $(printf '%s|' $taken | head -c 400)"
echo "terminal test: ${#expected[@]} lines taken in order"

# A line of 100,000 characters: its first 32,000 are answered at once.
start long
long=$(yes 'the cat sat on a mat and it was raining' | head -c 100000 | tr '\n' ' ')
started=$(date +%s)
say "$long"

answered "The cat sat"
[ $(( $(date +%s) - started )) -le 10 ] || fail "long: the reply took more than 10 seconds"
length=$(grep -o '"user": "The cat sat[^"]*"' "$RUN/out" | head -1 | wc -c)
[ "$length" -le $(( 32000 + 12 )) ] || fail "long: a line of $length characters was taken"
ended 30
echo "terminal test: passed"
