#!/usr/bin/env bash
# Installs what is missing, builds every test and runs them all: ./test.sh
set -u
. "$(dirname "${BASH_SOURCE[0]}")/tools/setup.sh"
zerelda_install "${ZERELDA_PACKAGES[@]}" "${ZERELDA_TEST_PACKAGES[@]}" "${ZERELDA_DESKTOP_PACKAGES[@]}" || exit 1
zerelda_build "$ZERELDA_ROOT/build/test" -DZERELDA_TESTS=ON -DZERELDA_SANITIZE_TESTS=ON || exit 1
cd "$ZERELDA_ROOT/build/test" || exit 1
ctest --output-on-failure -j 2 --timeout 600
