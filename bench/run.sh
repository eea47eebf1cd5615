#!/usr/bin/env bash
# Builds the made-up memories once and runs every bench on them, pinned to
# one core where taskset is there. Figures are reported, not asserted.
#   bench/run.sh BUILD_DIR [WORK_DIR] [ZERELDA]
# BUILD_DIR is configured with -DZERELDA_BENCH=ON. The transcripts of every
# run are kept in WORK_DIR/transcripts/ to hold against another build's.
set -eu
build="$(cd "$1" && pwd)"
work="${2:-/tmp/zerelda-bench}"
zerelda="${3:-$build/zerelda}"
here="$(cd "$(dirname "$0")" && pwd)"
bench="$build/bench"
mkdir -p "$work/transcripts"
pin=()
if command -v taskset > /dev/null; then pin=(taskset -c 1); fi

memory() {  # NAME MEGABYTES RELATED
  if [ ! -f "$work/$1/Memory.dat" ]; then
    mkdir -p "$work/$1"
    "$bench/make_memory" "$work/$1" "$2" "$3"
  fi
}
memory m1 1 0
memory m1r 1 1000
memory m10 10 0
memory m10r 10 1000
memory m50 50 0
mkdir -p "$work/starter"
cp "$here/../data/Memory.dat" "$work/starter/Memory.dat"
[ -f "$work/long.txt" ] || "$bench/make_memory" --conversation 10000 > "$work/long.txt"

chat() {  # NAME MEMORY SCRIPT [TARGETS...]
  local name="$1" memory="$2" script="$3"
  shift 3
  "${pin[@]}" "$bench/chat_bench" "$zerelda" "$work/$memory/Memory.dat" "$script" \
    --transcript "$work/transcripts/$name.json" "$@"
  echo
}
lines="$here/chat_lines.txt"
chat starter starter "$lines"
chat m1 m1 "$lines"
chat m1r m1r "$lines" --max 20
chat m10 m10 "$lines" --median 15 --p90 40 --max 150 --startup 0.4
chat m10r m10r "$lines" --median 15 --p90 40 --max 150 --startup 0.4
chat m50 m50 "$lines" --median 45 --p90 120 --max 450 --startup 2
chat long starter "$work/long.txt" --ends 500 --runs 5

for memory in m10 m50; do
  "${pin[@]}" "$bench/load_save_bench" "$work/$memory/Memory.dat"
  echo
done
