#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
# Tests and benchmarks on explicitly: a tree last configured by scripts/run.sh has them off.
bash "$root/scripts/build.sh" -DDOVREL_ENVIRONMENT=production -DDOVREL_LOCAL_DEMO_FALLBACK=false \
  -DDOVREL_BUILD_TESTS=ON -DDOVREL_BUILD_BENCH=ON
build="${DOVREL_BUILD_DIR:-$root/build}"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 600
