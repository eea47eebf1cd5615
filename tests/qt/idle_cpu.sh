#!/usr/bin/env bash
# Reports the window's CPU use while nobody types: the real program in a
# real window under Xvfb, measured over 30 seconds once her greeting has
# been shown. A figure to read, not a test: aim under 1% of one core.
#   idle_cpu.sh ZERELDA [SECONDS]
set -u
zerelda=$1
seconds=${2:-30}
work=$(mktemp -d)
display=
for n in $(seq 151 199); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $app_pid $xvfb_pid 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
sleep 1
"$zerelda" --home "$work/home" >/dev/null 2>&1 &
app_pid=$!
# The greeting is typed, held and brightened in well under 20 seconds.
sleep 20
ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
before=$(ticks)
sleep "$seconds"
after=$(ticks)
hz=$(getconf CLK_TCK)
awk -v used=$(( after - before )) -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "idle window: %.2f%% of one core over %d s\n", 100 * used / hz / s, s }'
