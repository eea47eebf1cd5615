#!/usr/bin/env bash
# Installs what is missing, builds every test and runs them all: ./test.sh
set -u
. "$(dirname "${BASH_SOURCE[0]}")/tools/setup.sh"
zerelda_install "${ZERELDA_PACKAGES[@]}" "${ZERELDA_TEST_PACKAGES[@]}" "${ZERELDA_DESKTOP_PACKAGES[@]}" || exit 1
zerelda_build "$ZERELDA_ROOT/build/test" -DZERELDA_TESTS=ON -DZERELDA_SANITIZE_TESTS=ON || exit 1
(cd "$ZERELDA_ROOT/build/test" && ctest --output-on-failure -j 2 --timeout 600) || exit 1

# The fuzz tests, for a bounded time each, under AddressSanitizer and
# UndefinedBehaviorSanitizer: the normaliser and the evaluator on random
# input, then the readers of the program folder's files on random files.
# The seeds in tests/fuzz/seeds/ show each target the shape of its input.
zerelda_fuzz() {
  local target=$1 seeds=$2 seconds=$3 what=$4
  CXX=clang++ zerelda_build "$ZERELDA_ROOT/build/fuzz" -DZERELDA_FUZZ=ON -DZERELDA_QT=OFF -DZERELDA_TESTS=OFF \
    --target "$target" || return 1
  mkdir -p "$ZERELDA_ROOT/build/fuzz/corpus-$target"
  zerelda_log "fuzzing $what for $seconds seconds"
  "$ZERELDA_ROOT/build/fuzz/$target" -max_total_time="$seconds" -max_len=400 -timeout=5 -rss_limit_mb=1500 \
    -print_final_stats=0 "$ZERELDA_ROOT/build/fuzz/corpus-$target" "$ZERELDA_ROOT/tests/fuzz/seeds/$seeds" \
    2> "$ZERELDA_ROOT/build/fuzz/$target.log" || {
    tail -n 40 "$ZERELDA_ROOT/build/fuzz/$target.log" >&2
    zerelda_log "the fuzz test of $what failed"
    return 1
  }
}
zerelda_fuzz text_fuzz text 40 "the normaliser, the evaluator and the replacements" || exit 1
zerelda_fuzz files_fuzz files 30 "the memory, options, settings and fact file readers" || exit 1
zerelda_log "fuzz tests passed"
