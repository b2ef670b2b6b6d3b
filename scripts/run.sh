#!/usr/bin/env bash
# Sets up the machine, builds a development configuration and starts the program.
# Arguments are handed to the program.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" -DDOVREL_ENVIRONMENT=development
build="${DOVREL_BUILD_DIR:-$root/build}"
exec "$build/bin/dovrel_pos" "$@"
