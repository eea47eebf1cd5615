#!/usr/bin/env bash
# Brings Zerelda out in the real program under Xvfb and looks at the screen
# as a person would: "Show agent." typed into the window puts her figure at
# the bottom centre, her balloon says the greeting (read back with
# tesseract), and the main window no longer shows the reply itself. Given
# SPEECH_CHECK, the program talks into a sound server of the test's own, and
# her answer to a question, which only she speaks while she is out, must be
# heard. Closing the program while she is out remembers her in the options
# file.
#   agent_screen_test.sh ZERELDA SEND_CLOSE WORKDIR [SPEECH_CHECK]
set -u
. "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
zerelda=$1
send_close=$2
work=$3
speech_check=${4:-}

screen_test_begin "agent screen test" "$work" stderr.log xvfb.log transcript.jsonl ocr.txt

xvfb_pid=
app_pid=
recorder=
voice=none
cleanup() {
  end_processes "$recorder" "$app_pid" "$xvfb_pid"
  [ "$voice" = none ] || pulse_session_stop
}
trap cleanup EXIT

if [ -n "$speech_check" ] && command -v pulseaudio >/dev/null 2>&1; then
  unset SPEECHD_ADDRESS
  . "$here/../audio/pulse_session.sh"
  pulse_session_start || fail "the sound server did not start"
  voice=speechd
fi

screen_width=1024
screen_height=768
xvfb_start 230 290 "$work/xvfb.log" -screen 0 ${screen_width}x${screen_height}x24

ZERELDA_VOICE=$voice "$zerelda" --home "$work/home" --json --seed 1 >"$work/transcript.jsonl" 2>"$work/stderr.log" &
app_pid=$!

window=$(main_window) || fail "the main window did not appear"
wait_for 20 greeted "$work/transcript.jsonl" || fail "no greeting"

type_line "$window" 'Show agent.'
wait_for 20 grep -q '"text": "Hello, I am pleased to meet you."' "$work/transcript.jsonl" ||
  fail "no answer to 'Show agent.'"

figure=$(visible_window '^Character$' 10) || fail "her figure did not appear"
eval "$(xdotool getwindowgeometry --shell "$figure")"
left=$X
top=$Y
width=$WIDTH
height=$HEIGHT
[ "$left" -eq $(( screen_width / 2 - width / 2 )) ] && [ "$top" -eq $(( screen_height - height )) ] ||
  fail "she stands at $left,$top (${width}x$height), not at the bottom centre"

shoot() { import -window root "$work/$1.png" || fail "no screenshot $1"; }
# The share of a rectangle that is not the black of the empty desktop.
covered() {
  convert "$work/$1.png" -crop "$4x$5+$2+$3" +repage -colorspace Gray -threshold 8% \
    -format '%[fx:round(100 * mean)]' info:
}
shoot figure
body=$(covered figure "$left" "$top" "$width" "$height")
[ "$body" -ge 20 ] || fail "only $body% of her rectangle shows her"
echo "agent screen test: she stands at $left,$top, the bottom centre ($body% of her rectangle drawn)"

words() { tr 'A-Z' 'a-z' | tr -c 'a-z\n' ' ' | tr ' ' '\n' | sed '/^.\{0,1\}$/d' | sort -u; }
expected=$(echo "Hello, I am pleased to meet you." | words)
total=$(printf '%s\n' "$expected" | wc -l)
# Reads her balloon; true once it shows the greeting.
balloon_says_greeting() {
  local balloon
  balloon=$(xdotool search --onlyvisible --name '^Character balloon$' 2>/dev/null | head -1)
  [ -n "$balloon" ] || return 1
  shoot balloon
  eval "$(xdotool getwindowgeometry --shell "$balloon")"
  [ "$(( Y + HEIGHT ))" -le "$top" ] || return 1
  convert "$work/balloon.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -colorspace Gray -resize 300% \
    "$work/balloon-crop.png" || return 1
  tesseract "$work/balloon-crop.png" "$work/ocr" --psm 6 >/dev/null 2>&1 || return 1
  found=$(comm -12 <(printf '%s\n' "$expected") <(words <"$work/ocr.txt") | wc -l)
  [ "$found" -ge $(( total - 1 )) ]
}
said=no
for (( look = 0; look < 40; look++ )); do
  if balloon_says_greeting; then
    said=yes
    break
  fi
  sleep 0.2
done
[ "$said" = yes ] || fail "her balloon above her does not say the greeting (read: $(tr '\n' ' ' <"$work/ocr.txt" 2>/dev/null))"
echo "agent screen test: her balloon says '$(tr '\n' ' ' <"$work/ocr.txt" | sed 's/ *$//')'"

# The main window keeps its input box and clock, but the reply is hers now:
# once her balloon has gone, and long after the window would have typed the
# reply and brightened it, the window does not show it.
gone() { [ -z "$(xdotool search --onlyvisible --name '^Character balloon$' 2>/dev/null)" ]; }
wait_for 20 gone || fail "her balloon does not go away"
sleep 4
shoot after
eval "$(xdotool getwindowgeometry --shell "$window")"
convert "$work/after.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -colorspace Gray -negate -resize 300% \
  "$work/window.png" || fail "cannot crop the main window"
tesseract "$work/window.png" "$work/window-ocr" --psm 6 >/dev/null 2>&1 || fail "tesseract failed"
words <"$work/window-ocr.txt" | grep -qx -e pleased -e meet &&
  fail "the main window shows the reply while she is out (read: $(tr '\n' ' ' <"$work/window-ocr.txt"))"
echo "agent screen test: the main window's reply area gives way to her"

if [ "$voice" != none ]; then
  # While she is out the voice module is silent: what is heard is her.
  parec -d "$PULSE_SESSION_MONITOR" --raw --format=s16le --rate=16000 --channels=1 --latency-msec=20 \
    >"$work/hers.raw" &
  recorder=$!
  type_line "$window" 'What time is it?'
  wait_for 20 grep -q '"text": "The time is ' "$work/transcript.jsonl" || fail "no answer to 'What time is it?'"
  sleep 4
  kill -INT "$recorder" 2>/dev/null
  wait "$recorder" 2>/dev/null
  recorder=
  "$speech_check" "$work/hers.raw" >"$work/hers.measure" ||
    fail "her answer was not heard ($(cat "$work/hers.measure"))"
  echo "agent screen test: she is heard: $(cat "$work/hers.measure")"
fi

"$send_close" "$window" || fail "cannot ask the window to close"
wait_for 10 grep -q '"user": "Shutdown."' "$work/transcript.jsonl" || fail "the first close did not shut down"
"$send_close" "$window" || fail "cannot ask the window to close again"
wait_for 20 ended "$app_pid" || fail "the program did not end after the second close"
wait "$app_pid"
status=$?
app_pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
grep -q '^MSAgent=On' "$work/home/Options.Cfg" || fail "the options file does not remember her"
echo "agent screen test: passed; the screenshots are in $work"
