#!/usr/bin/env bash
# Installs what is missing, builds Zerelda and starts it: ./run.sh [ARGS]
set -u
. "$(dirname "${BASH_SOURCE[0]}")/tools/setup.sh"
zerelda_install "${ZERELDA_PACKAGES[@]}" "${ZERELDA_DESKTOP_PACKAGES[@]}" || exit 1
zerelda_build "$ZERELDA_ROOT/build/release" -DZERELDA_TESTS=OFF || exit 1
exec "$ZERELDA_ROOT/build/release/zerelda" "$@"
