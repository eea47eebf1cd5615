#!/usr/bin/env bash
# The alarm clock of the real program, heard as a person would hear it: the
# program runs in a real window under Xvfb and plays into the null sink of
# a PulseAudio server of the test's own, whose monitor is recorded. The
# alarm box is set a few seconds ahead by clicking it and typing, and the
# siren must start in that second; an entry added to Timer.txt while the
# program runs must start its program in its own second.
#   alarm_heard_test.sh ZERELDA WORKDIR
# Exit status 77 (skipped) when pulseaudio, parec or pacat is missing.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/../xvfb_session.sh"
zerelda=$1
work=$2
rate=22050

now() { date +%s.%N; }
# Arithmetic on seconds with fractions, and a test of it.
calc() { awk "BEGIN { printf \"%.3f\", $* }"; }
holds() { awk "BEGIN { exit !($*) }"; }

for program in pulseaudio pactl parec pacat; do
  command -v "$program" >/dev/null 2>&1 || { echo "alarm heard test: $program missing, skipped"; exit 77; }
done

screen_test_begin "alarm heard test" "$work" stderr.log xvfb.log pulse.log transcript.jsonl
mkdir -p "$work/runtime/pulse" "$work/home"
chmod 700 "$work/runtime" "$work/runtime/pulse"

xvfb_pid=
pids=()
cleanup() {
  for (( k = ${#pids[@]} - 1; k >= 0; k-- )); do kill "${pids[k]}" 2>/dev/null; done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait >/dev/null 2>&1
}
trap cleanup EXIT

# A display of our own.
xvfb_start 90 150 "$work/xvfb.log" -screen 0 1024x768x24
unset QT_MEDIA_BACKEND PULSE_SINK PULSE_SOURCE

# A sound server of our own: no default modules, only a socket in our
# folder and a null sink that does not rewind, so that what its monitor has
# recorded stays recorded when a player drops what it had queued.
export XDG_RUNTIME_DIR=$work/runtime
export PULSE_RUNTIME_PATH=$work/runtime/pulse
export PULSE_STATE_PATH=$work/runtime/pulse
export PULSE_COOKIE=$work/runtime/pulse/cookie
export PULSE_SERVER=unix:$work/runtime/pulse/native
pulseaudio -n --daemonize=no --use-pid-file=no --system=no --exit-idle-time=-1 \
  --high-priority=no --realtime=no --log-target="file:$work/pulse.log" \
  -L "module-native-protocol-unix socket=$work/runtime/pulse/native auth-anonymous=1" \
  -L "module-null-sink sink_name=alarm_sink rate=$rate norewinds=1" </dev/null >/dev/null 2>&1 &
pids+=($!)
wait_for 15 timeout 3 pactl info || fail "the sound server did not answer"
timeout 5 pactl set-default-sink alarm_sink || fail "cannot make the null sink the default"
# Left to itself the null sink renders in blocks of up to two seconds; a
# stream of silence that asks for 20 ms keeps it as quick as a sound card.
pacat --playback -d alarm_sink --raw --format=s16le --channels=1 --rate=$rate --latency-msec=20 </dev/zero &
pids+=($!)

# A folder the program already knows: an empty memory, the free schedule
# and the sounds of a new folder come with it.
: >"$work/home/Memory.dat"
"$zerelda" --home "$work/home" --json --seed 1 >"$work/transcript.jsonl" 2>"$work/stderr.log" &
app=$!
pids+=($app)
window=$(main_window) || fail "the main window did not appear"
wait_for 20 greeted "$work/transcript.jsonl" || fail "no greeting"
[ -f "$work/home/siren.wav" ] || fail "the program folder did not get the sounds"

# The times: whole seconds a little ahead, written as a user would.
start=$(date +%s)
launch_at=$(( start + 7 ))
alarm_at=$(( start + 10 ))
clock_text() { LC_ALL=C date -d "@$1" '+%-I:%M:%S %p'; }

# An entry added to the schedule while the program runs; the first 72
# lines are read, so it fills one of the free entries.
{
  printf '%s\r\n%s\r\n' "$(clock_text $launch_at)" "touch \"$work/launched\""
  sed -n '3,72p' "$work/home/Timer.txt"
} >"$work/Timer.new" && mv "$work/Timer.new" "$work/home/Timer.txt"

parec -d alarm_sink.monitor --raw --format=s16le --channels=1 --rate=$rate --latency-msec=20 >"$work/heard.raw" &
parec_pid=$!
pids+=($parec_pid)
wait_for 5 test -s "$work/heard.raw" || fail "nothing recorded from the sink"
recording_started=$(now)

# The alarm box is over the right end of the clock line, the window's
# lowest row: click it, select what it holds and type the time.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $(( X + WIDTH - 30 )) $(( Y + HEIGHT - 10 )) click 1
sleep 0.2
xdotool key ctrl+a
xdotool type --delay 40 "$(clock_text $alarm_at)"

launched=
while [ "$(date +%s)" -le $(( alarm_at + 4 )) ]; do
  [ -z "$launched" ] && [ -e "$work/launched" ] && launched=$(now)
  sleep 0.05
done
import -window root "$work/screen.png" && convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage \
  "$work/window.png"
kill "$parec_pid"
wait "$parec_pid" 2>/dev/null

# The recording in 20 ms windows: when the first loud one (above -40 dBFS)
# begins, how many are loud, and the rough pitch of the loud ones.
read -r onset loud pitch < <(od -An -v -t d2 -w2 "$work/heard.raw" | awk -v rate=$rate '
  { sum += $1 * $1; if (n > 0 && (($1 >= 0) != (last >= 0))) crossings++; last = $1; n++
    if (n == rate / 50) {
      if (sqrt(sum / n) > 327.68) { if (first == "") first = windows; loud++; loudCrossings += crossings }
      windows++; sum = 0; n = 0; crossings = 0 } }
  END { if (first == "") print "none", 0, 0
        else printf "%.3f %.2f %d\n", first / 50, loud / 50, loudCrossings / 2 / (loud / 50) }')
[ "$onset" != none ] || fail "the siren was not heard at all"
late=$(calc "$recording_started + $onset - $alarm_at")
echo "alarm heard test: the siren for $(clock_text $alarm_at) began ${late}s after that second began;" \
  "${loud}s of sound at about ${pitch} Hz"
holds "$late >= -0.3 && $late <= 1.5" || fail "the siren began ${late}s off its second"
holds "$loud >= 2.0 && $loud <= 2.8" || fail "${loud}s of sound, not the 2.5 s siren"
[ "$pitch" -ge 500 ] && [ "$pitch" -le 1400 ] || fail "a sound at about $pitch Hz is not the siren"

[ -n "$launched" ] || fail "the schedule's entry for $(clock_text $launch_at) did not start its program"
late=$(calc "$launched - $launch_at")
echo "alarm heard test: the entry for $(clock_text $launch_at) started its program ${late}s into its second"
holds "$late >= 0 && $late <= 1.5" || fail "the program started ${late}s off its second"
kill -0 "$app" 2>/dev/null || fail "the program ended"
echo "alarm heard test: passed"
