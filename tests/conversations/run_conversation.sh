#!/usr/bin/env bash
# Runs one scripted conversation and compares its transcript.
#   run_conversation.sh ZERELDA NAME.script
# The first line of the script may be "#! ARGS" with extra arguments for
# zerelda (--clock, --seed, --why, --json), led by NAME=VALUE words for its
# environment (ZERELDA_VOICE=flite). A folder NAME.home beside the
# script is copied into the program folder first; without one, the run
# starts with an empty memory. The transcript must equal NAME.expected.
set -u
zerelda="$1"
script="$2"
base="${script%.script}"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
if [ -d "$base.home" ]; then
  cp -R "$base.home/." "$home/"
else
  : > "$home/Memory.dat"
fi
args=()
first="$(head -n 1 "$script")"
if [[ "$first" == '#!'* ]]; then
  eval "args=(${first#\#!})"
fi
environment=()
while [ ${#args[@]} -gt 0 ] && [[ "${args[0]}" =~ ^[A-Z_][A-Z0-9_]*= ]]; do
  environment+=("${args[0]}")
  args=("${args[@]:1}")
done
actual="$home/transcript.out"
# The voice the conversation says, whatever the caller chose.
env -u ZERELDA_VOICE "${environment[@]}" "$zerelda" --script "$script" --home "$home" "${args[@]}" > "$actual" 2> "$home/errors.out"
status=$?
if [ $status -ne 0 ]; then
  echo "zerelda exited with $status" >&2
  cat "$home/errors.out" >&2
  exit 1
fi
if ! diff -u "$base.expected" "$actual"; then
  echo "transcript of $(basename "$script") differs from $(basename "$base.expected")" >&2
  exit 1
fi
if [ -f "$base.files" ]; then
  # Lines "FILE: TEXT" say that FILE in the program folder must contain TEXT.
  while IFS= read -r line; do
    file="${line%%: *}"
    text="${line#*: }"
    if ! grep -qF -- "$text" "$home/$file"; then
      echo "$file does not contain: $text" >&2
      exit 1
    fi
  done < "$base.files"
fi
