#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ (or
# $DOVREL_ASAN_BUILD_DIR) and runs them. Leak detection is off: Qt's own allocations that live
# until exit would drown out anything of ours. Warnings stay errors in the normal build only: at
# -O1 with the sanitizers GCC reports uninitialised values that are not there. The test programs
# link as fixed-address executables: as position-independent ones, the relocations of the
# sanitizer's instrumented globals take a quarter of every program on disk.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
build="${DOVREL_ASAN_BUILD_DIR:-$root/build-asan}"
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
DOVREL_BUILD_DIR="$build" DOVREL_BUILD_TYPE=Sanitize bash "$root/scripts/build.sh" \
  -DDOVREL_ENVIRONMENT=production -DDOVREL_LOCAL_DEMO_FALLBACK=false -DDOVREL_BUILD_TESTS=ON -DDOVREL_BUILD_BENCH=OFF \
  -DDOVREL_WARNINGS_AS_ERRORS=OFF \
  -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -g1 $flags" -DCMAKE_C_FLAGS_SANITIZE="-O1 -g1 $flags" \
  -DCMAKE_EXE_LINKER_FLAGS_SANITIZE="$flags -no-pie" -DCMAKE_SHARED_LINKER_FLAGS_SANITIZE="$flags" \
  -DCMAKE_MODULE_LINKER_FLAGS_SANITIZE="$flags"
cd "$build"
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 900
