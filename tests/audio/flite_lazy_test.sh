#!/usr/bin/env bash
# The flite library and its voices are megabytes the program maps only when
# the flite voice speaks: the program does not link them, the terminal and
# the scripts never load them, the engine loads the library alone, and a
# voice's library comes the first time that voice speaks. Where a library is
# missing or broken, the engine is not offered or the voice stays silent,
# with a word on standard error, and nothing crashes. The loader itself
# (LD_DEBUG=files) says what was loaded.
#   flite_lazy_test.sh ZERELDA VOICE_SAY WORKDIR
# Exit status 77 (skipped) when pulseaudio is not installed.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
zerelda=$1
voice_say=$2
work=$3

export LC_ALL=C.UTF-8
rm -rf "$work"
mkdir -p "$work"

failures=0
fail() {
  echo "flite lazy test: FAILED: $*" >&2
  failures=$((failures + 1))
}

# The flite libraries the loader loaded in run NAME, one a line.
loaded() { cat "$work/$1.ld".* 2>/dev/null | grep -o 'file=libflite[^ ]*' | sed 's/^file=//' | sort -u; }

# run NAME [VAR=VALUE...] COMMAND...: leaves NAME.log and the status in $status.
run() {
  local name=$1
  shift
  env LD_DEBUG=files LD_DEBUG_OUTPUT="$work/$name.ld" "$@" >"$work/$name.out" 2>"$work/$name.log"
  status=$?
}

if command -v readelf >/dev/null 2>&1; then
  if readelf -d "$zerelda" | grep NEEDED | grep -q flite; then
    fail "the program links flite: $(readelf -d "$zerelda" | grep NEEDED | grep flite | tr -s ' ')"
  fi
else
  echo "flite lazy test: readelf is missing: the program's links are not checked" >&2
fi

mkdir -p "$work/home"
: >"$work/home/Memory.dat"
printf 'Hello.\n' >"$work/hello.script"
run script timeout 60 "$zerelda" --script "$work/hello.script" --home "$work/home"
[ $status -eq 0 ] || fail "a script did not run (status $status)"
[ -z "$(loaded script)" ] || fail "a script loaded $(loaded script | tr '\n' ' ')"

. "$here/pulse_session.sh"
pulse_session_start
started=$?
[ $started -eq 0 ] || exit $started

readonly core="libflite.so.1 libflite_cmulex.so.1 libflite_usenglish.so.1"

# NAME|LIBRARIES LOADED|voice_say's arguments: the engine made and its
# voices listed, then one voice or another saying one text or two.
cases=(
  "list|$core|--engine fallback --wait 10"
  "rms|$core libflite_cmu_us_rms.so.1|--engine fallback --voice 1 --say Hello."
  "slt|$core libflite_cmu_us_slt.so.1|--engine fallback --say Hello. --wait 300 --say Goodbye."
)
for row in "${cases[@]}"; do
  IFS='|' read -r name libraries arguments <<<"$row"
  # shellcheck disable=SC2086
  run "$name" timeout 90 "$voice_say" $arguments
  [ $status -eq 0 ] || fail "$name: voice_say ended with $status: $(tail -3 "$work/$name.log")"
  got=$(loaded "$name" | tr '\n' ' ')
  want=$(tr ' ' '\n' <<<"$libraries" | sort -u | tr '\n' ' ')
  [ "$got" = "$want" ] || fail "$name: loaded '$got', not '$want'"
  grep -q 'dynamically loaded by' "$work/$name.ld".* 2>/dev/null || fail "$name: the loader's record is missing"
done

# Broken libraries, found first through LD_LIBRARY_PATH: an empty file where
# the library or a voice should be, and a voice's file that is another
# library, without the voice in it.
mkdir -p "$work/no-core" "$work/no-voice" "$work/wrong-voice"
: >"$work/no-core/libflite.so.1"
: >"$work/no-voice/libflite_cmu_us_rms.so.1"
usenglish=$(/sbin/ldconfig -p 2>/dev/null | sed -n 's/.*libflite_usenglish\.so\.1 .*=> //p' | head -1)
# NAME|voice_say's status|words on standard error|its arguments
broken=(
  "no-core|3|zerelda: no flite voice: |--engine fallback --say Hello."
  "no-voice|0|zerelda: the flite voice rms cannot be loaded: |--engine fallback --voice 1 --say Hello."
)
if [ -n "$usenglish" ]; then
  ln -s "$usenglish" "$work/wrong-voice/libflite_cmu_us_rms.so.1"
  broken+=("wrong-voice|0|zerelda: the flite voice rms cannot be loaded: libflite_cmu_us_rms.so.1 has no register_cmu_us_rms|--engine fallback --voice 1 --say Hello.")
else
  echo "flite lazy test: libflite_usenglish.so.1 not found by ldconfig: one case left out" >&2
fi
for row in "${broken[@]}"; do
  IFS='|' read -r name expected words arguments <<<"$row"
  # shellcheck disable=SC2086
  run "$name" LD_LIBRARY_PATH="$work/$name" timeout 90 "$voice_say" $arguments
  [ $status -eq "$expected" ] || fail "$name: voice_say ended with $status, not $expected: $(tail -3 "$work/$name.log")"
  grep -qF "$words" "$work/$name.log" || fail "$name: no '$words' on standard error: $(tail -3 "$work/$name.log")"
done

if [ $failures -ne 0 ]; then
  echo "flite lazy test: $failures failure(s); the logs are in $work" >&2
  exit 1
fi
echo "flite lazy test: passed"
