#!/usr/bin/env bash
# Listens to the voices as a person would: speaks through them into a null
# sink of a PulseAudio server of our own, records its monitor, and checks
# that speech was heard, and that a new piece cuts off the one before.
#   voice_heard_test.sh VOICE_SAY SPEECH_CHECK WORKDIR
# Exit status 77 (skipped) when pulseaudio is not installed.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
voice_say=$1
speech_check=$2
work=$3

# speech-dispatcher refuses to start under a locale that is not installed.
export LC_ALL=C.UTF-8
unset LANG LANGUAGE SPEECHD_ADDRESS
rm -rf "$work"
mkdir -p "$work"

. "$here/pulse_session.sh"
pulse_session_start
started=$?
[ $started -eq 0 ] || exit $started
command -v parec >/dev/null 2>&1 || {
  echo "voice heard test: parec is missing (pulseaudio-utils)" >&2
  exit 1
}

failures=0
fail() {
  echo "voice heard test: FAILED: $*" >&2
  failures=$((failures + 1))
}

readonly long_text="This is a long sentence that goes on for a while, about the weather, the sea and the hills, and the many birds that fly over them in the summer."
readonly short_text="Short one."

# record NAME ARGS...: runs voice_say ARGS while recording; leaves
# NAME.raw, NAME.log and NAME.measure; voice_say's status in $said and
# speech_check's in $heard.
record() {
  local name=$1
  shift
  parec -d "$PULSE_SESSION_MONITOR" --raw --format=s16le --rate=16000 --channels=1 --latency-msec=20 >"$work/$name.raw" &
  local recorder=$!
  sleep 0.5
  timeout 90 "$voice_say" "$@" 2>"$work/$name.log"
  said=$?
  # The sound server plays what it holds a little after the client ends.
  sleep 1
  kill -INT "$recorder" 2>/dev/null
  wait "$recorder" 2>/dev/null
  "$speech_check" "$work/$name.raw" >"$work/$name.measure"
  heard=$?
  echo "voice heard test: $name: $(tail -1 "$work/$name.log")" >&2
  echo "voice heard test: $name: $(cat "$work/$name.measure")" >&2
}

value() { sed -n "s/.*\b$2=\([0-9.a-z]*\).*/\1/p" "$work/$1.measure"; }

# The engines as the module tries them: the first that can be created.
record auto --engine auto --say "Hello, I am Zerelda. The sky is blue today."
[ $said -eq 0 ] || fail "no engine could speak (voice_say status $said)"
[ $heard -eq 0 ] || fail "nothing like speech was heard from the first engine that could be created"

# speech-dispatcher is expected to speak where it has an output module.
first_expected=no
if command -v speech-dispatcher >/dev/null 2>&1; then
  for module in /usr/lib/speech-dispatcher-modules/sd_*; do
    case "$(basename "$module")" in
      sd_dummy | sd_generic) ;;
      *) [ -x "$module" ] && first_expected=yes ;;
    esac
  done
fi

for engine in first fallback; do
  record "$engine-long" --engine "$engine" --say "$long_text"
  if [ $said -eq 3 ]; then
    if [ "$engine" = fallback ] || [ "$first_expected" = yes ]; then
      fail "the $engine engine cannot be created"
    else
      echo "voice heard test: speech-dispatcher has no output module here: only flite is heard" >&2
    fi
    continue
  fi
  [ $said -eq 0 ] || fail "the $engine engine did not finish the long sentence"
  [ $heard -eq 0 ] || fail "the $engine engine: the long sentence was not heard"
  # flite's voices speak at their own pitch: slt, a woman, near 160 Hz,
  # the men below 130.
  if [ "$engine" = fallback ]; then
    pitch=$(value "$engine-long" pitch)
    range="60 130"
    grep -Eq 'speaking with slt$' "$work/$engine-long.log" && range="130 220"
    awk -v pitch="$pitch" -v range="$range" 'BEGIN { split(range, r, " "); exit !(pitch > r[1] && pitch < r[2]) }' ||
      fail "the fallback voice does not speak at its own pitch ($pitch Hz)"
  fi

  record "$engine-cut" --engine "$engine" --say "$long_text" --wait 500 --say "$short_text"
  [ $said -eq 0 ] || fail "the $engine engine did not finish the short sentence"
  [ $heard -eq 0 ] || fail "the $engine engine: nothing was heard when the long sentence was cut off"
  alone=$(value "$engine-long" span)
  cut=$(value "$engine-cut" span)
  # Cut off after half a second, the long sentence and the short one
  # together last a fraction of the long one alone.
  if ! awk -v alone="$alone" -v cut="$cut" 'BEGIN { exit !(alone > 3 && cut < alone / 2) }'; then
    fail "the $engine engine: a new piece did not cut off the one before ($cut s heard, $alone s alone)"
  else
    echo "voice heard test: $engine: cut off after 0.5 s, $cut s were heard against $alone s alone" >&2
  fi
done

# Pieces in quick succession: each cuts off the one before while it is
# being made, while it is playing, or after it has ended; the voice lives
# through all of it and says the last.
stress=()
for i in $(seq 1 40); do
  case $((i % 5)) in
    0) wait_ms=0 ;;
    1) wait_ms=15 ;;
    2) wait_ms=120 ;;
    3) wait_ms=400 ;;
    4) wait_ms=1500 ;;
  esac
  text="Piece $i of the many, about the weather and the sea."
  # Said and done before the next.
  [ "$wait_ms" -gt 1000 ] && text="Piece $i."
  stress+=(--say "$text" --wait "$wait_ms")
done
record fallback-stress --engine fallback "${stress[@]}" --say "$short_text"
[ $said -eq 0 ] || fail "the fallback engine did not live through pieces in quick succession (voice_say status $said)"
[ $heard -eq 0 ] || fail "the fallback engine: nothing was heard from pieces in quick succession"

if [ $failures -gt 0 ]; then
  echo "voice heard test: $failures failures; the recordings are in $work" >&2
  exit 1
fi
echo "voice heard test: passed"
