#!/usr/bin/env bash
# Shows Zerelda on a real display under Xvfb and looks at her as a person
# would: screenshots while she waves, while she speaks and while she walks.
# She must stand at the bottom centre in her own shape (the desktop shows
# around her, she is no box), raise her arm to wave, say her words in a
# balloon that tesseract reads back, follow the mouse when dragged, balloon
# and all, and walk off to the left.
#   character_screen_test.sh CHARACTER_SHOW PROGRAM_FOLDER WORKDIR
set -u
. "$(dirname "${BASH_SOURCE[0]}")/../../qt/xvfb_session.sh"
show=$1
folder=$2
work=$3

screen_test_begin "character screen test" "$work" show.log show.err xvfb.log ocr.txt

xvfb_pid=
show_pid=
trap 'end_processes "$show_pid" "$xvfb_pid"' EXIT

# A white desktop, so that anything that is not white is hers.
xvfb_start 160 220 "$work/xvfb.log" -screen 0 1280x1024x24 -wr

# The balloon stays up four seconds after the words, time enough to look.
"$show" "$folder" --hold 4000 >"$work/show.log" 2>"$work/show.err" &
show_pid=$!

wait_for 20 grep -q '^at ' "$work/show.log" || fail "the character did not load"
read -r _ left top width height < <(grep '^at ' "$work/show.log")
[ "$left" -eq $(( 640 - width / 2 )) ] && [ "$top" -eq $(( 1024 - height )) ] ||
  fail "she is at $left,$top, not at the bottom centre"

shoot() { import -window root "$work/$1.png" || fail "no screenshot $1"; }
# The share of the rectangle (figure coordinates) that is not desktop white.
covered() {
  convert "$work/$1.png" -crop "$4x$5+$(( left + $2 ))+$(( top + $3 ))" +repage -colorspace Gray \
    -threshold 97% -format '%[fx:round(100 * (1 - mean))]' info:
}
pixel() { convert "$work/$1.png" -format "%[pixel:p{$2,$3}]" info:; }

wait_for 20 grep -q '^start Play Wave' "$work/show.log" || fail "she did not wave"
sleep 0.5
shoot wave
body=$(covered wave 0 0 "$width" "$height")
[ "$body" -ge 30 ] || fail "only $body% of her rectangle shows her"
corner=$(pixel wave $(( left + 2 )) $(( top + 2 )))
case "$corner" in
  white | "srgb(255,255,255)" | "gray(255)") ;;
  *) fail "the corner of her window is $corner, not the desktop: she is drawn as a box" ;;
esac
# The waving arm is up beside her head, where there is nothing at rest.
arm=$(covered wave 104 62 22 18)
[ "$arm" -ge 15 ] || fail "no arm raised beside her head ($arm%)"
echo "character screen test: she stands at $left,$top and waves ($body% of her rectangle, $arm% by her head)"

wait_for 20 grep -q '^start Speak' "$work/show.log" || fail "she did not speak"
grep -q '^voice Hello, I am pleased to meet you.$' "$work/show.log" || fail "the voice was not given the words"
# 31 letters at 60 ms each.
sleep 2.5
shoot speak
balloon=$(xdotool search --onlyvisible --name '^Character balloon$' 2>/dev/null | head -1)
[ -n "$balloon" ] || fail "no balloon window"
eval "$(xdotool getwindowgeometry --shell "$balloon")"
[ "$(( Y + HEIGHT ))" -le "$top" ] || fail "the balloon is not above her"
convert "$work/speak.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -colorspace Gray -resize 300% \
  "$work/balloon.png" || fail "cannot crop the balloon"
tesseract "$work/balloon.png" "$work/ocr" --psm 6 >/dev/null 2>&1 || fail "tesseract failed"
words() { tr 'A-Z' 'a-z' | tr -c 'a-z\n' ' ' | tr ' ' '\n' | sed '/^$/d' | sort -u; }
expected=$(echo "Hello, I am pleased to meet you." | words)
found=$(comm -12 <(printf '%s\n' "$expected") <(words <"$work/ocr.txt") | wc -l)
total=$(printf '%s\n' "$expected" | wc -l)
[ "$found" -ge $(( total - 1 )) ] || fail "the balloon reads '$(tr '\n' ' ' <"$work/ocr.txt")'"
echo "character screen test: the balloon says '$(tr '\n' ' ' <"$work/ocr.txt" | sed 's/ *$//')'"

# While the balloon is still up, pick her up with the mouse and put her down
# up and to the right; the balloon goes with her.
figure=$(xdotool search --onlyvisible --name '^Character$' 2>/dev/null | head -1)
[ -n "$figure" ] || fail "no window of hers"
xdotool mousemove $(( left + width / 2 )) $(( top + height / 2 )) mousedown 1 || fail "cannot press the mouse"
for step in 1 2 3 4 5 6; do
  xdotool mousemove $(( left + width / 2 + step * 50 )) $(( top + height / 2 - step * 50 ))
  sleep 0.05
done
xdotool mouseup 1
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$figure")"
[ "$X" -eq $(( left + 300 )) ] && [ "$Y" -eq $(( top - 300 )) ] ||
  fail "dragged by 300,-300 from $left,$top she is at $X,$Y"
dropped_x=$X
dropped_y=$Y
eval "$(xdotool getwindowgeometry --shell "$balloon")"
[ "$(( Y + HEIGHT ))" -le "$dropped_y" ] && [ "$X" -le $(( dropped_x + width / 2 )) ] &&
  [ "$(( X + WIDTH ))" -ge $(( dropped_x + width / 2 )) ] ||
  fail "the balloon at $X,$Y (${WIDTH}x$HEIGHT) did not follow her to $dropped_x,$dropped_y"
shoot dragged
echo "character screen test: dragged to $dropped_x,$dropped_y with her balloon above her"

wait_for 20 grep -q '^start MoveTo' "$work/show.log" || fail "she did not walk"
sleep 0.8
shoot walk
figure=$(xdotool search --onlyvisible --name '^Character$' 2>/dev/null | head -1)
[ -n "$figure" ] || fail "her window is gone while she walks"
eval "$(xdotool getwindowgeometry --shell "$figure")"
[ "$X" -lt $(( dropped_x - 100 )) ] && [ "$X" -gt 40 ] || fail "she is at $X while walking from $dropped_x to 40"
echo "character screen test: she walks left, at $X after 0.8 s"

wait_for 30 grep -q '^done' "$work/show.log" || fail "she did not finish and hide"
wait "$show_pid"
status=$?
show_pid=
[ "$status" -eq 0 ] || fail "the show ended with status $status"
echo "character screen test: passed; the screenshots are in $work"
