#!/usr/bin/env bash
# The window is a module that the program opens only to show the window: a
# script maps none of the desktop's libraries, and a program whose module
# cannot be found says so and chats in the terminal.
#   window_module_test.sh ZERELDA WORKDIR
set -u
ZERELDA=$1
WORK=$2
fail() {
  echo "$(basename "$0"): $*" >&2
  exit 1
}
rm -rf "$WORK"
mkdir -p "$WORK"

[ -f "$(dirname "$ZERELDA")/zerelda-window.so" ] || fail "no window module beside the program"

# What the dynamic loader maps for a script, as it says itself.
printf 'Hello.\n' | LD_DEBUG=files "$ZERELDA" --script - --home "$WORK/script" --seed 1 \
  >"$WORK/script.out" 2>"$WORK/script.loaded" || fail "the script ended with status $?"
[ -s "$WORK/script.out" ] || fail "the script said nothing"
desktop=$(grep -o 'file=lib\(Qt6\|X11\|xcb\|GL\|EGL\|icu\|glib\|pulse\)[^ ]*' "$WORK/script.loaded" | sort -u | tr '\n' ' ')
[ -z "$desktop" ] || fail "a script maps the desktop's libraries: $desktop"
echo "window module test: a script maps no desktop library"

# The program alone, where no module is beside it or installed.
mkdir -p "$WORK/alone"
cp "$ZERELDA" "$WORK/alone/zerelda"
printf 'My cat is called Tom.\n' | DISPLAY=${DISPLAY:-:0} timeout 60 "$WORK/alone/zerelda" --home "$WORK/alone/home" \
  --json --seed 1 >"$WORK/alone/out" 2>"$WORK/alone/err"
status=$?
[ $status -eq 0 ] || fail "without its module the program ended with status $status"
grep -q 'the window cannot be opened, so she chats in the terminal' "$WORK/alone/err" ||
  fail "without its module nothing was said: $(cat "$WORK/alone/err")"
grep -q '"user": "My cat is called Tom."' "$WORK/alone/out" || fail "without its module there was no terminal chat"
echo "window module test: without its module she says so and chats in the terminal"
