#!/usr/bin/env bash
# The flite voice under AddressSanitizer and UBSan: pieces in quick
# succession, each cutting off the one before while it is being made,
# while it is playing or after it has ended, on a null sink of a PulseAudio
# server of our own. The voice must live through all of it, report
# nothing, and be heard saying the last piece.
#   flite_stress_test.sh VOICE_SAY SPEECH_CHECK WORKDIR
# Exit status 77 (skipped) when pulseaudio is not installed.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
voice_say=$1
speech_check=$2
work=$3

export LC_ALL=C.UTF-8
# Qt and the sound server's client library keep what they allocate until
# the process ends; only errors count here.
export ASAN_OPTIONS=detect_leaks=0:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
rm -rf "$work"
mkdir -p "$work"

. "$here/pulse_session.sh"
pulse_session_start
started=$?
[ $started -eq 0 ] || exit $started

steps=()
for round in 1 2; do
  for wait_ms in 0 0 5 15 40 120 250 400 900 2500; do
    steps+=(--say "Piece $round of the many, about the weather, the sea and the hills." --wait "$wait_ms")
  done
  # Said and done before the next.
  steps+=(--say "Piece $round." --wait 2500)
done
steps+=(--say "Short one.")

parec -d "$PULSE_SESSION_MONITOR" --raw --format=s16le --rate=16000 --channels=1 --latency-msec=20 >"$work/heard.raw" &
recorder=$!
sleep 0.5
timeout 120 "$voice_say" --engine fallback "${steps[@]}" 2>"$work/voice_say.log"
said=$?
sleep 1
kill -INT "$recorder" 2>/dev/null
wait "$recorder" 2>/dev/null
"$speech_check" "$work/heard.raw" >"$work/heard.measure"
heard=$?
pulse_session_stop

failures=0
if [ $said -ne 0 ]; then
  echo "flite stress: FAILED: voice_say ended with status $said" >&2
  failures=1
fi
if grep -Eq 'ERROR: AddressSanitizer|runtime error:' "$work/voice_say.log"; then
  echo "flite stress: FAILED: the sanitizers reported an error" >&2
  failures=1
fi
if [ $heard -ne 0 ]; then
  echo "flite stress: FAILED: nothing was heard ($(cat "$work/heard.measure"))" >&2
  failures=1
fi
if [ $failures -ne 0 ]; then
  tail -40 "$work/voice_say.log" >&2
  exit 1
fi
echo "flite stress: passed: $(tail -1 "$work/voice_say.log"); $(cat "$work/heard.measure")"
