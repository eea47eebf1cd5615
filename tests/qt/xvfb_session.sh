#!/usr/bin/env bash
# What the screen tests share, sourced: waiting for a condition, and an X
# server of the test's own. The sourcing script defines `fail MESSAGE` and
# ends the server through xvfb_pid.

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  local limit=$(( $1 * 10 )) i
  shift
  for (( i = 0; i < limit; i++ )); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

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
