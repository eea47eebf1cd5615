#!/usr/bin/env bash
# A PulseAudio server of the test's own, for a machine with no sound card:
# the program's loudspeaker is a null sink whose monitor the test records,
# and its microphone hears a second null sink, the room, into which the test
# plays what a person says. Two sinks, as with a headset: the microphone
# never hears the program's own voice. Nothing outside a temporary folder is
# touched, and it works as root.
#
# Called:   pulse_session.sh COMMAND [ARGS...]
#           runs COMMAND inside the session and exits with its status.
# Sourced:  . pulse_session.sh && pulse_session_start
#           the session lives until the sourcing shell exits.
#
# Either way: exit status 77 (the CTest skip code) when pulseaudio itself
# is not installed, 1 when pactl is missing or the server does not come up
# in time.
#
# Inside the session: PULSE_SERVER, XDG_RUNTIME_DIR, PULSE_RUNTIME_PATH,
# PULSE_STATE_PATH, PULSE_COOKIE, PULSE_CLIENTCONFIG and XDG_CONFIG_HOME
# point into the session's folder; PULSE_SESSION_SINK names the default sink
# and PULSE_SESSION_MONITOR its monitor; PULSE_SESSION_ROOM names the sink
# the default source (PULSE_SESSION_MIC) hears. Qt Multimedia lists no
# monitor sources, so the microphone is a plain source remapped from the
# room's monitor. ZERELDA_TEST_PULSE=1 tells the tests that they run inside.

PULSE_SESSION_SKIP=77
PULSE_SESSION_TIMEOUT=${PULSE_SESSION_TIMEOUT:-15}
PULSE_SESSION_SINK=zerelda_null
PULSE_SESSION_MONITOR=zerelda_null.monitor
PULSE_SESSION_ROOM=zerelda_room
PULSE_SESSION_MIC=zerelda_mic

pulse_session_log() { printf 'pulse session: %s\n' "$*" >&2; }

# Runs a command under a time limit of $1 seconds; pactl can hang when a
# server accepts the connection and never answers.
pulse_session_bounded() {
  local limit=$1
  shift
  timeout --kill-after=2 "$limit" "$@"
}

pulse_session_answers() {
  pulse_session_bounded 3 pactl info >/dev/null 2>&1
}

# Ends process $1: politely, and after two seconds for good; a
# speech-dispatcher whose sound went away can ignore the first.
pulse_session_end() {
  local pid=$1 i
  kill "$pid" 2>/dev/null || return 0
  for (( i = 0; i < 20; i++ )); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null
}

pulse_session_stop() {
  local pid
  # A speech-dispatcher that a client started inside the session plays into
  # this server: it goes with it.
  if [ -n "${PULSE_SESSION_DIR:-}" ] && [ -f "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" ]; then
    pid=$(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" 2>/dev/null)
    [ -n "$pid" ] && pulse_session_end "$pid"
  fi
  if [ -n "${PULSE_SESSION_PID:-}" ]; then
    pulse_session_end "$PULSE_SESSION_PID"
    wait "$PULSE_SESSION_PID" 2>/dev/null
    PULSE_SESSION_PID=
  fi
  if [ -n "${PULSE_SESSION_DIR:-}" ]; then
    if [ -n "${PULSE_SESSION_KEEP_LOG:-}" ] && [ -f "$PULSE_SESSION_DIR/pulse.log" ]; then
      cp "$PULSE_SESSION_DIR/pulse.log" "$PULSE_SESSION_KEEP_LOG" 2>/dev/null
    fi
    rm -rf "$PULSE_SESSION_DIR"
    PULSE_SESSION_DIR=
  fi
}

pulse_session_fail() {
  pulse_session_log "$*"
  if [ -f "$PULSE_SESSION_DIR/pulse.log" ]; then
    pulse_session_log "--- the server's log:"
    tail -n 20 "$PULSE_SESSION_DIR/pulse.log" >&2
  fi
  pulse_session_stop
  return 1
}

pulse_session_start() {
  if ! command -v pulseaudio >/dev/null 2>&1; then
    pulse_session_log "pulseaudio is not installed: nothing can be heard here"
    return $PULSE_SESSION_SKIP
  fi
  if ! command -v pactl >/dev/null 2>&1; then
    pulse_session_log "pactl is missing (pulseaudio-utils)"
    return 1
  fi
  PULSE_SESSION_DIR=$(mktemp -d "${TMPDIR:-/tmp}/zerelda-pulse.XXXXXX") || {
    pulse_session_log "cannot make a temporary folder"
    return 1
  }
  mkdir -p "$PULSE_SESSION_DIR/runtime/pulse" "$PULSE_SESSION_DIR/state" "$PULSE_SESSION_DIR/config"
  chmod 700 "$PULSE_SESSION_DIR/runtime" "$PULSE_SESSION_DIR/runtime/pulse"
  export XDG_RUNTIME_DIR=$PULSE_SESSION_DIR/runtime
  export PULSE_RUNTIME_PATH=$XDG_RUNTIME_DIR/pulse
  export PULSE_STATE_PATH=$PULSE_SESSION_DIR/state
  export PULSE_COOKIE=$PULSE_SESSION_DIR/cookie
  export XDG_CONFIG_HOME=$PULSE_SESSION_DIR/config
  export PULSE_SERVER=unix:$PULSE_RUNTIME_PATH/native
  # A client that loses the server must not start one of its own outside.
  export PULSE_CLIENTCONFIG=$PULSE_SESSION_DIR/client.conf
  printf 'autospawn = no\n' >"$PULSE_CLIENTCONFIG"
  export PULSE_SESSION_SINK PULSE_SESSION_MONITOR PULSE_SESSION_ROOM PULSE_SESSION_MIC
  export ZERELDA_TEST_PULSE=1
  unset PULSE_SINK PULSE_SOURCE

  # -n: none of the system's default modules (no hardware probing, no
  # D-Bus, no X11 bell); only a socket and the null sink. Anonymous access,
  # since the socket lives in a folder only we can read. Without rewinds:
  # when a player drops what it has queued, a rewinding null sink loses a
  # stretch of what its monitor had already recorded.
  pulseaudio -n --daemonize=no --use-pid-file=no --system=no \
    --exit-idle-time=-1 --high-priority=no --realtime=no \
    --log-target="file:$PULSE_SESSION_DIR/pulse.log" \
    -L "module-native-protocol-unix socket=$PULSE_RUNTIME_PATH/native auth-anonymous=1" \
    -L "module-null-sink sink_name=$PULSE_SESSION_SINK norewinds=1 sink_properties=device.description=Zerelda-test" \
    -L "module-null-sink sink_name=$PULSE_SESSION_ROOM norewinds=1 sink_properties=device.description=Zerelda-room" \
    -L "module-remap-source source_name=$PULSE_SESSION_MIC master=$PULSE_SESSION_ROOM.monitor" \
    </dev/null >/dev/null 2>&1 &
  PULSE_SESSION_PID=$!

  local limit=$(( PULSE_SESSION_TIMEOUT * 10 ))
  local i
  for (( i = 0; i < limit; i++ )); do
    kill -0 "$PULSE_SESSION_PID" 2>/dev/null || {
      PULSE_SESSION_PID=
      pulse_session_fail "the server ended at start"
      return 1
    }
    pulse_session_answers && break
    sleep 0.1
  done
  pulse_session_answers || {
    pulse_session_fail "the server did not answer within $PULSE_SESSION_TIMEOUT seconds"
    return 1
  }
  pulse_session_bounded 5 pactl set-default-sink "$PULSE_SESSION_SINK" &&
    pulse_session_bounded 5 pactl set-default-source "$PULSE_SESSION_MIC" || {
    pulse_session_fail "cannot make the null sink the default"
    return 1
  }
  local previous
  previous=$(trap -p EXIT | sed "s/^trap -- '\(.*\)' EXIT$/\1/")
  # shellcheck disable=SC2064
  trap "pulse_session_stop${previous:+; $previous}" EXIT
  return 0
}

# Called rather than sourced: run the command inside a session.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -u
  [ $# -gt 0 ] || {
    echo "usage: $0 COMMAND [ARGS...]" >&2
    exit 2
  }
  pulse_session_start
  started=$?
  [ $started -eq 0 ] || exit $started
  "$@"
  status=$?
  pulse_session_stop
  trap - EXIT
  exit $status
fi
