#!/usr/bin/env bash
# Configures and builds into build/ (or $DOVREL_BUILD_DIR). Extra arguments go to CMake.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${DOVREL_BUILD_DIR:-$root/build}"
# Cache hits across clones and with precompiled headers.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${DOVREL_BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
