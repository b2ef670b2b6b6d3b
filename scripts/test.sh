#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" -DDOVREL_ENVIRONMENT=production -DDOVREL_LOCAL_DEMO_FALLBACK=false
build="${DOVREL_BUILD_DIR:-$root/build}"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 600
