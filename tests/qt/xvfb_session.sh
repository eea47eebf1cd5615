#!/usr/bin/env bash
# What the screen tests share, sourced: waiting for a condition, an X server
# of the test's own, the test's work folder and failure report, and the
# program's main window. The sourcing script ends the server through xvfb_pid.

. "$(dirname "${BASH_SOURCE[0]}")/../wait_for.sh"

# xvfb_start FIRST LAST LOG XVFB_OPTIONS...: Xvfb on the first free display
# from :FIRST to :LAST, its output in LOG; sets xvfb_pid and DISPLAY once it
# answers.
xvfb_start() {
  local first=$1 last=$2 log=$3 n display=
  shift 3
  for n in $(seq "$first" "$last"); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
      display=":$n"
      break
    fi
  done
  [ -n "$display" ] || fail "no free display number"
  Xvfb "$display" "$@" -nolisten tcp -noreset >"$log" 2>&1 &
  xvfb_pid=$!
  export DISPLAY=$display
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
  wait_for 20 xdotool getdisplaygeometry || fail "Xvfb did not start on $display"
}

# screen_test_begin NAME WORK LOG...: an empty WORK folder, and `fail
# MESSAGE`, which says which test failed and shows the end of every LOG that
# is not empty (paths inside WORK, patterns allowed).
screen_test_begin() {
  screen_test=$1
  screen_work=$2
  shift 2
  screen_logs=("$@")
  rm -rf "$screen_work"
  mkdir -p "$screen_work"
}

fail() {
  local log path
  echo "$screen_test: $*" >&2
  for log in "${screen_logs[@]}"; do
    for path in "$screen_work"/$log; do
      [ -s "$path" ] && { echo "--- ${path#"$screen_work"/}" >&2; tail -20 "$path" >&2; }
    done
  done
  exit 1
}

# end_processes PID...: ends each in turn and waits for it; empty ones are
# skipped.
end_processes() {
  local pid
  for pid in "$@"; do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
}

# visible_window TITLE [SECONDS]: waits up to SECONDS (30 unless given) for
# a shown window of that title and prints its id.
visible_window() {
  local i window
  for (( i = 0; i < ${2:-30} * 10; i++ )); do
    window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$window" ] && { echo "$window"; return 0; }
    sleep 0.1
  done
  return 1
}

main_window() { visible_window 'Bad Droid Gurl'; }

# type_line WINDOW TEXT [DELAY]: types a line into the window, a key every
# DELAY ms (80 unless given), and presses Enter.
type_line() {
  xdotool windowfocus "$1" || fail "cannot focus the window"
  sleep 0.3
  xdotool type --delay "${3:-80}" "$2"
  xdotool key Return
}

# greeted TRANSCRIPT: the options reader's single space and her greeting
# have been posted.
greeted() { [ "$(grep -c '"text"' "$1")" -ge 2 ]; }

# ended PID: that process has ended.
ended() { ! kill -0 "$1" 2>/dev/null; }
