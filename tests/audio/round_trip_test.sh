#!/usr/bin/env bash
# Talks to the real program as a person would, on a machine without a sound
# card: a PulseAudio server of the test's own, the window under Xvfb with
# the flite voice. Her greeting must be heard as speech on the loudspeaker;
# switched on by a typed line, dictation must hear 'what time is it' said
# into the room, and her answer must be the time, and heard too. Then the
# same recording goes through script mode's @hear-wav and the real
# recogniser.
#   round_trip_test.sh ZERELDA SEND_CLOSE SPEECH_CHECK WORKDIR
# Exit status 77 (skipped) when pulseaudio is not installed.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../qt/xvfb_session.sh"
zerelda=$1
send_close=$2
speech_check=$3
work=$4

screen_test_begin "round trip: FAILED" "$work" stderr.log transcript.jsonl script.out script.err
export LC_ALL=C.UTF-8
unset LANG LANGUAGE SPEECHD_ADDRESS

. "$here/pulse_session.sh"
pulse_session_start
started=$?
[ $started -eq 0 ] || exit $started
for tool in parec paplay flite Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing"
done

xvfb_pid=
app_pid=
recorder=
# Each by its own id: the sound server is a child of this shell too, and
# pulse_session_stop ends it last.
cleanup() {
  end_processes "$recorder" "$app_pid" "$xvfb_pid"
  pulse_session_stop
}
trap cleanup EXIT

# What a person says: 'what time is it' in flite's "slt" voice, which the
# packaged model hears well; a 16 kHz mono WAV with a breath of quiet.
flite -voice slt -t "what time is it" -o "$work/said.wav" || fail "flite cannot speak"

xvfb_start 200 260 "$work/xvfb.log" -screen 0 1024x768x24

# listen NAME: records the loudspeaker into NAME.raw until `heard NAME`.
listen() {
  parec -d "$PULSE_SESSION_MONITOR" --raw --format=s16le --rate=16000 --channels=1 --latency-msec=20 \
    >"$work/$1.raw" &
  recorder=$!
}
heard() {
  sleep 1
  kill -INT "$recorder" 2>/dev/null
  wait "$recorder" 2>/dev/null
  recorder=
  "$speech_check" "$work/$1.raw" >"$work/$1.measure"
  local status=$?
  echo "round trip: $1: $(cat "$work/$1.measure")" >&2
  return $status
}
posts() { grep -c "\"$1\"" "$work/transcript.jsonl"; }

listen greeting
ZERELDA_VOICE=flite "$zerelda" --home "$work/home" --json --seed 1 >"$work/transcript.jsonl" 2>"$work/stderr.log" &
app_pid=$!
window=$(main_window) || fail "the main window did not appear"
wait_for 20 greeted "$work/transcript.jsonl" || fail "no greeting"
# The first piece of the greeting takes about a second to say.
sleep 4
heard greeting || fail "her greeting was not heard"

type_line "$window" 'Enable speech recognition.' 60
activated() { grep -q '"text": "Speech engine activated."' "$work/transcript.jsonl"; }
wait_for 20 activated || fail "speech input did not answer"
# Her answer is spoken too; the room is quiet before the question.
sleep 3
listen answer
paplay --device="$PULSE_SESSION_ROOM" "$work/said.wav" || fail "cannot play into the room"
asked() { grep -q '"user": "[^"]*time[^"]*"' "$work/transcript.jsonl"; }
wait_for 20 asked || fail "dictation did not hear the question"
answered() { sed -n '/"user": "[^"]*time[^"]*"/,$p' "$work/transcript.jsonl" | grep -q '"text": "The time is '; }
wait_for 20 answered || fail "the spoken question was not answered with the time"
sleep 2
heard answer || fail "her answer was not heard"
echo "round trip: the window heard '$(grep -o '"user": "[^"]*time[^"]*"' "$work/transcript.jsonl" | head -1)'" >&2

"$send_close" "$window" || fail "cannot ask the window to close"
wait_for 10 grep -q '"user": "Shutdown."' "$work/transcript.jsonl" || fail "the first close did not shut down"
"$send_close" "$window" || fail "cannot ask the window to close again"
wait_for 20 ended "$app_pid" || fail "the program did not end"
wait "$app_pid" || fail "the program ended with an error"
app_pid=
grep -q 'SpeechRecognition=On' "$work/home/Options.Cfg" || fail "the options file does not keep speech input on"

# Script mode hears the same recording with the real recogniser.
printf '%s\n' 'Enable speech recognition.' "@hear-wav $work/said.wav" >"$work/said.script"
"$zerelda" --script "$work/said.script" --home "$work/script-home" --clock "2026-12-15 10:00:00" --json \
  >"$work/script.out" 2>"$work/script.err" || fail "script mode failed"
grep -q '"user": "[^"]*time[^"]*"' "$work/script.out" || fail "@hear-wav did not hear 'time'"
sed -n '/"user": "[^"]*time[^"]*"/,$p' "$work/script.out" | grep -q '"text": "The time is 10:00 am."' ||
  fail "@hear-wav: the question was not answered with the time"
echo "round trip: passed"
