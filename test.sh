#!/usr/bin/env bash
# Installs what is missing, builds every test and runs them all: ./test.sh
set -u
. "$(dirname "${BASH_SOURCE[0]}")/tools/setup.sh"
zerelda_install "${ZERELDA_PACKAGES[@]}" "${ZERELDA_TEST_PACKAGES[@]}" "${ZERELDA_DESKTOP_PACKAGES[@]}" || exit 1
zerelda_build "$ZERELDA_ROOT/build/test" -DZERELDA_TESTS=ON -DZERELDA_SANITIZE_TESTS=ON || exit 1
(cd "$ZERELDA_ROOT/build/test" && ctest --output-on-failure -j 2 --timeout 600) || exit 1

# The fuzz test: the normaliser and the evaluator on random input, for a
# bounded time, under AddressSanitizer and UndefinedBehaviorSanitizer.
CXX=clang++ zerelda_build "$ZERELDA_ROOT/build/fuzz" -DZERELDA_FUZZ=ON -DZERELDA_QT=OFF -DZERELDA_TESTS=OFF \
  --target text_fuzz || exit 1
mkdir -p "$ZERELDA_ROOT/build/fuzz/corpus"
zerelda_log "fuzzing the normaliser and the evaluator for 60 seconds"
"$ZERELDA_ROOT/build/fuzz/text_fuzz" -max_total_time=60 -max_len=400 -timeout=5 -rss_limit_mb=1500 \
  -print_final_stats=0 "$ZERELDA_ROOT/build/fuzz/corpus" 2> "$ZERELDA_ROOT/build/fuzz/last-run.log" || {
  tail -n 40 "$ZERELDA_ROOT/build/fuzz/last-run.log" >&2
  zerelda_log "the fuzz test failed"
  exit 1
}
zerelda_log "fuzz test passed"
