#!/usr/bin/env bash
# After a crash (SIGKILL), the recovery file brings back what she learned
# since the memory was last saved, or is given up: asked in the terminal,
# and answered with @answer in script mode.
#   recovery_test.sh ZERELDA WORKDIR
set -u
ZERELDA=$1
WORK=$2
. "$(dirname "$0")/process.sh"
rm -rf "$WORK"
mkdir -p "$WORK"

# A crash, then each answer to the recovery question.
crashed() {
  local name=$1 answer=$2
  start "$name"
  say "My cat is called Tom."
  answered "My cat is called Tom."
  wait_for 5 test -f "$RUN/home/Memory.recovery" || fail "$name: no recovery file"
  kill -KILL "$PID"
  wait "$PID" 2>/dev/null
  ask "$name" "$answer" "What is my cat called?"
  grep -qF 'Zerelda did not shut down properly last time. Restore what she learned since her memory was last saved?' \
    "$WORK/$name/asked.err" || fail "$name: the recovery question was not asked"
  [ -f "$RUN/home/Memory.recovery" ] && fail "$name: the recovery file outlived a clean stop"
  return 0
}
crashed crash-yes y
grep -q 'Your cat is called Tom.' "$WORK/crash-yes/asked" || fail "crash-yes: not restored"
crashed crash-no n
grep -q 'Tom' "$WORK/crash-no/asked" && fail "crash-no: restored all the same"
echo "recovery test: a crash is recovered on yes, and given up on no"

# Script mode: the answer comes before the first line.
for answer in yes no; do
  home=$WORK/script-$answer/home
  mkdir -p "$home"
  printf 'Cats purr.\r\n\r\n' >"$home/Memory.dat"
  printf 'Cats purr.\r\n\r\nDogs bark.\r\n\r\n' >"$home/Memory.recovery"
  touch -d '1 minute ago' "$home/Memory.dat"
  printf '%s\n' "@answer $answer" "What do dogs do?" |
    "$ZERELDA" --script - --home "$home" --seed 1 --clock "2026-12-15 10:00:00" >"$WORK/script-$answer/out" 2>&1 ||
    fail "script-$answer: ended badly"
  grep -qF '* box title="Restore memory.." text="Zerelda did not shut down properly last time.' \
    "$WORK/script-$answer/out" || fail "script-$answer: no recovery question"
  [ -f "$home/Memory.recovery" ] && fail "script-$answer: the recovery file outlived a clean stop"
done
grep -q 'Dogs bark' "$WORK/script-yes/out" || fail "script-yes: not restored"
grep -q 'Dogs bark' "$WORK/script-no/out" && fail "script-no: restored all the same"
echo "recovery test: passed"
