#!/usr/bin/env bash
# Starts the real program in a real window under Xvfb and uses it as a
# person would: types a line, presses Enter, waits for the reply, looks at
# the window (a screenshot read back with tesseract), then closes the window
# twice and checks that the memory was written.
#   smoke_test.sh ZERELDA SEND_CLOSE WORKDIR
set -u
. "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
zerelda=$1
send_close=$2
work=$3

# The program creates its folder and fills it, starter memory included.
screen_test_begin "window smoke test" "$work" stderr.log xvfb.log transcript.jsonl ocr.txt

xvfb_pid=
app_pid=
trap 'end_processes "$app_pid" "$xvfb_pid"' EXIT

xvfb_start 90 150 "$work/xvfb.log" -screen 0 1024x768x24

"$zerelda" --home "$work/home" --json --seed 1 >"$work/transcript.jsonl" 2>"$work/stderr.log" &
app_pid=$!

window=$(main_window) || fail "the main window did not appear"
wait_for 20 greeted "$work/transcript.jsonl" || fail "no greeting"

type_line "$window" 'Cats purr'
wait_for 20 grep -q '"user": "Cats purr."' "$work/transcript.jsonl" || fail "the typed line was not posted"
replied() { sed -n '/"user": "Cats purr."/,$p' "$work/transcript.jsonl" | grep -q '"text"'; }
wait_for 20 replied || fail "no reply to the typed line"
reply=$(sed -n '/"user": "Cats purr."/,$p' "$work/transcript.jsonl" | grep '"text"' | head -1 |
  sed 's/.*"text": "\(.*\)"}$/\1/')

# Only the last piece of a reply brightens to white: it is typed at 25
# characters a second, held, and then brightens for 3.4 seconds.
last_piece=$(printf '%s\n' "$reply" | sed 's/\([.:]\) /\1\n/g' | sed '/^ *$/d' | tail -1)
words() { tr 'A-Z' 'a-z' | tr -c 'a-z0-9\n' ' ' | tr ' ' '\n' | sed '/^.\{0,1\}$/d'; }
expected=$(printf '%s\n' "$last_piece" | words | sort -u)
total=$(printf '%s\n' "$expected" | sed '/^$/d' | wc -l)
[ "$total" -gt 0 ] || fail "the reply has no words: $reply"

# Looks at the window as a person would, and reads what it shows.
look() {
  import -window root "$work/screen.png" || fail "no screenshot"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -colorspace Gray -negate \
    -resize 300% "$work/window.png" || fail "cannot crop the screenshot"
  tesseract "$work/window.png" "$work/ocr" --psm 6 >/dev/null 2>&1 || fail "tesseract failed"
  seen=$(words <"$work/ocr.txt" | sort -u)
  found=$(comm -12 <(printf '%s\n' "$expected") <(printf '%s\n' "$seen") | sed '/^$/d' | wc -l)
  [ $(( found * 100 / total )) -ge 60 ]
}
sleep $(( ${#reply} / 20 + 5 ))
shown=no
for (( look_count = 0; look_count < 10; look_count++ )); do
  if look; then
    shown=yes
    break
  fi
  sleep 3
done
[ "$shown" = yes ] ||
  fail "the window does not show the reply '$last_piece' (read: $(tr '\n' ' ' <"$work/ocr.txt"))"
echo "window smoke test: the window shows '$last_piece' ($found of $total words read back)"

# The first close is refused and starts the shutdown; the second goes through.
"$send_close" "$window" || fail "cannot ask the window to close"
wait_for 10 grep -q '"user": "Shutdown."' "$work/transcript.jsonl" || fail "the first close did not shut down"
kill -0 "$app_pid" 2>/dev/null || fail "the first close ended the program at once"
"$send_close" "$window" || fail "cannot ask the window to close again"
wait_for 20 ended "$app_pid" || fail "the program did not end after the second close"
wait "$app_pid"
status=$?
app_pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
[ -f "$work/home/Memory.bak" ] || fail "the memory file was not written"
grep -q 'Cats purr.' "$work/home/General.FCT" || fail "the fact file misses the statement"
echo "window smoke test: passed"
