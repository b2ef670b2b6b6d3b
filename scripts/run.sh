#!/usr/bin/env bash
# Sets up the machine, builds a development configuration (the local demo sign-in switched on, so
# that the program can be tried with no platform server) and starts the program.
# Arguments are handed to the program.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
# The program only: no tests or benchmarks stand between a first run and the window.
bash "$root/scripts/build.sh" -DDOVREL_ENVIRONMENT=development -DDOVREL_LOCAL_DEMO_FALLBACK=true \
  -DDOVREL_BUILD_TESTS=OFF -DDOVREL_BUILD_BENCH=OFF
build="${DOVREL_BUILD_DIR:-$root/build}"
exec "$build/bin/dovrel_pos" "$@"
