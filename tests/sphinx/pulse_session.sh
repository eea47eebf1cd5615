#!/bin/sh
# Runs a command with a PulseAudio daemon of its own: a null sink whose
# monitor feeds the default source, so that what is played into the sink is
# what the "microphone" hears. Qt Multimedia lists no monitor sources, so the
# default source is a plain source remapped from the monitor. Everything lives in a temporary folder; the daemon
# is ended when the command ends. Works as root.
#   pulse_session.sh COMMAND [ARGS...]
set -eu

dir=$(mktemp -d "${TMPDIR:-/tmp}/zerelda-pulse.XXXXXX")
daemon=""
cleanup() {
  if [ -n "$daemon" ]; then
    kill "$daemon" 2>/dev/null || true
    wait "$daemon" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mkdir -p "$dir/runtime" "$dir/state" "$dir/home"
chmod 700 "$dir/runtime"
printf 'autospawn = no\n' > "$dir/client.conf"

export XDG_RUNTIME_DIR="$dir/runtime"
export PULSE_RUNTIME_PATH="$dir/runtime/pulse"
export PULSE_STATE_PATH="$dir/state"
export PULSE_CLIENTCONFIG="$dir/client.conf"
export PULSE_COOKIE="$dir/cookie"
export PULSE_SERVER="unix:$dir/native"
export PULSE_SINK=zerelda_null

HOME="$dir/home" pulseaudio --daemonize=no -n --exit-idle-time=-1 --disallow-exit \
  --log-target=file:"$dir/daemon.log" --log-level=warning \
  --load="module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
  --load="module-null-sink sink_name=zerelda_null" \
  --load="module-remap-source source_name=zerelda_mic master=zerelda_null.monitor" &
daemon=$!

tries=0
until pactl info >/dev/null 2>&1; do
  tries=$((tries + 1))
  if [ "$tries" -gt 100 ] || ! kill -0 "$daemon" 2>/dev/null; then
    echo "pulse_session.sh: the PulseAudio daemon did not start:" >&2
    cat "$dir/daemon.log" >&2 || true
    exit 1
  fi
  sleep 0.1
done
pactl set-default-sink zerelda_null
pactl set-default-source zerelda_mic

export ZERELDA_TEST_PULSE=1
status=0
"$@" || status=$?
exit "$status"
