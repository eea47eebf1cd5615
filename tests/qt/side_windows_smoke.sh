#!/usr/bin/env bash
# Starts the real program in a real window under Xvfb and uses its side
# windows as a person would: asks for the recent messages and reads them in
# the history window above the main window; opens the Vede Rav, finds the
# words "Where" and "is" and the "Talk" button on the screen (a screenshot
# read back with tesseract), clicks them and waits for the answer; opens
# the memory window with the access code and reads the newest memory in it.
#   side_windows_smoke.sh ZERELDA SEND_CLOSE WORKDIR
set -u
. "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
zerelda=$1
send_close=$2
work=$3

screen_test_begin "side windows smoke test" "$work" stderr.log xvfb.log transcript.jsonl ocr.txt

xvfb_pid=
app_pid=
trap 'end_processes "$app_pid" "$xvfb_pid"' EXIT

xvfb_start 151 210 "$work/xvfb.log" -screen 0 1024x768x24

"$zerelda" --home "$work/home" --json --seed 1 >"$work/transcript.jsonl" 2>"$work/stderr.log" &
app_pid=$!

main=$(main_window) || fail "the main window did not appear"
wait_for 20 greeted "$work/transcript.jsonl" || fail "no greeting"

# Types a line into the main window and waits until it has been posted.
say() {
  type_line "$main" "$1" 40
  wait_for 20 grep -qF "\"user\": \"$2\"" "$work/transcript.jsonl" || fail "'$2' was not posted"
}
# The first reply after the user's line $1.
reply_to() {
  sed -n "/\"user\": \"$1\"/,\$p" "$work/transcript.jsonl" | grep '"text"' | head -1 |
    sed 's/.*"text": "\(.*\)"}$/\1/'
}
replied() { [ -n "$(reply_to "$1")" ]; }

words() { tr 'A-Z' 'a-z' | tr -c 'a-z0-9\n' ' ' | tr ' ' '\n' | sed '/^.\{0,2\}$/d' | sort -u; }
# Reads window $1 as a person would: a screenshot, cropped, read back;
# the words to $work/ocr.txt, their boxes to $work/ocr.tsv.
read_window() {
  import -window root "$work/screen.png" || fail "no screenshot"
  eval "$(xdotool getwindowgeometry --shell "$1")"
  convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -colorspace Gray $2 -resize 300% \
    "$work/window.png" || fail "cannot crop the screenshot"
  tesseract "$work/window.png" "$work/ocr" --psm 11 txt tsv >/dev/null 2>&1 || fail "tesseract failed"
}
# True when at least 60% of the words of $1 (three letters or more) can be read.
shows() {
  local expected seen total found
  expected=$(printf '%s\n' "$1" | words)
  seen=$(words <"$work/ocr.txt")
  total=$(printf '%s\n' "$expected" | sed '/^$/d' | wc -l)
  found=$(comm -12 <(printf '%s\n' "$expected") <(printf '%s\n' "$seen") | sed '/^$/d' | wc -l)
  [ "$total" -gt 0 ] && [ $(( found * 100 / total )) -ge 60 ]
}
# Clicks the lowest word $2 read on window $1.
click_word() {
  local box
  box=$(awk -F'\t' -v word="$2" '$12 == word { print $8 + $10 / 2, $7 + $9 / 2 }' "$work/ocr.tsv" |
    sort -n | tail -1)
  [ -n "$box" ] || fail "'$2' cannot be seen on the Vede Rav (read: $(tr '\n' ' ' <"$work/ocr.txt"))"
  eval "$(xdotool getwindowgeometry --shell "$1")"
  set -- $box
  xdotool mousemove $(( X + ${2%.*} / 3 )) $(( Y + ${1%.*} / 3 )) click 1
  sleep 0.3
}

# The history window, above the main window and as wide as it, with the reply.
say 'Show recent messages.' 'Show recent messages.'
wait_for 10 replied 'Show recent messages.' || fail "no reply to 'Show recent messages.'"
reply=$(reply_to 'Show recent messages.')
history=$(visible_window 'Message History' 10) || fail "the history window did not appear"
eval "$(xdotool getwindowgeometry --shell "$main")"
main_x=$X main_y=$Y main_width=$WIDTH
eval "$(xdotool getwindowgeometry --shell "$history")"
[ "$X" -eq "$main_x" ] && [ "$WIDTH" -eq "$main_width" ] || fail "the history window is not as wide as the main one"
[ $(( Y + HEIGHT )) -le "$main_y" ] && [ $(( Y + HEIGHT + 40 )) -gt "$main_y" ] ||
  fail "the history window is not just above the main window ($Y+$HEIGHT against $main_y)"
in_history() { read_window "$history" -negate && shows "$reply"; }
wait_for 15 in_history || fail "the history window does not show '$reply' (read: $(tr '\n' ' ' <"$work/ocr.txt"))"
echo "side windows smoke test: the history window shows '$reply' above the main window"

# The Vede Rav: "Where", "is", "Talk".
say 'Vede rav.' 'Vede rav.'
pad=$(visible_window 'Vede Rav' 10) || fail "the Vede Rav did not appear"
sleep 0.5
read_window "$pad" ""
click_word "$pad" Where
click_word "$pad" is
click_word "$pad" Talk
wait_for 10 grep -qF '"user": "Where is."' "$work/transcript.jsonl" || fail "the pad did not send 'Where is.'"
wait_for 10 replied 'Where is.' || fail "no answer to the pad's message"
echo "side windows smoke test: the pad sent 'Where is.' and got '$(reply_to 'Where is.')'"
say 'Vede rav off.' 'Vede rav off.'

# The memory window on the newest memories.
say 'Tigers are big cats.' 'Tigers are big cats.'
wait_for 10 replied 'Tigers are big cats.' || fail "no reply to the statement"
say 'qx472' 'Qx472.'
memory=$(visible_window 'Memory Contents' 10) || fail "the access code did not open the memory window"
in_memory() { read_window "$memory" "" && shows 'Tigers are big cats.'; }
wait_for 10 in_memory || fail "the memory window does not show the newest memory (read: $(tr '\n' ' ' <"$work/ocr.txt"))"
echo "side windows smoke test: the memory window shows the newest memory"

"$send_close" "$main" || fail "cannot ask the window to close"
wait_for 10 grep -q '"user": "Shutdown."' "$work/transcript.jsonl" || fail "the first close did not shut down"
"$send_close" "$main" || fail "cannot ask the window to close again"
wait_for 20 ended "$app_pid" || fail "the program did not end"
wait "$app_pid"
status=$?
app_pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "side windows smoke test: passed"
