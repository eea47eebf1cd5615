#!/usr/bin/env bash
# Shared by run.sh and test.sh: installs what is missing on a Debian machine
# and configures and builds one build tree. Every message goes to stderr, so
# that standard output belongs to the program.

ZERELDA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# The packages that building and running need.
ZERELDA_PACKAGES=(g++ cmake ninja-build pkg-config util-linux)
# Package lists, one name per line, "#" for comments.
zerelda_package_list() {
  [ -f "$1" ] && grep -v '^#' "$1" | grep -v '^[[:space:]]*$'
}
mapfile -t ZERELDA_DESKTOP_PACKAGES < <(zerelda_package_list "$ZERELDA_ROOT/tools/packages-desktop.txt")
mapfile -t ZERELDA_TEST_PACKAGES < <(zerelda_package_list "$ZERELDA_ROOT/tools/packages-test.txt")

zerelda_log() { printf 'zerelda setup: %s\n' "$*" >&2; }

zerelda_install() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      zerelda_log "these packages are missing and there is no root or sudo to install them: ${missing[*]}"
      return 1
    fi
  fi
  zerelda_log "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq >&2 || { zerelda_log "apt-get update failed"; return 1; }
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2 || {
    zerelda_log "apt-get install failed"
    return 1
  }
}

# zerelda_build DIR [cmake options...] [--target TARGET]
zerelda_build() {
  local dir="$1"
  shift
  local options=() target=()
  while [ $# -gt 0 ]; do
    if [ "$1" = "--target" ]; then
      target=(--target "$2")
      shift 2
    else
      options+=("$1")
      shift
    fi
  done
  if [ ! -f "$dir/build.ninja" ]; then
    zerelda_log "configuring $dir"
    cmake -S "$ZERELDA_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "${options[@]}" >&2 || return 1
  else
    cmake "$dir" "${options[@]}" >/dev/null 2>&1 || cmake -S "$ZERELDA_ROOT" -B "$dir" "${options[@]}" >&2 || return 1
  fi
  zerelda_log "building $dir"
  cmake --build "$dir" -j 2 "${target[@]}" >&2 || return 1
}
