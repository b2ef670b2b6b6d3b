#!/usr/bin/env bash
# Starts the built program against a stand-in platform server (scripts/platform_stand_in.py), with
# its own data folder: sign in with any user name and password, sell, press sync, and read in
# <work>/server.log what reached the server. With DISPLAY unset it runs under Xvfb (:57, 1366x768)
# so that xdotool and `import -window root` can drive and photograph it. Started again on the same
# work folder, the program opens the store it left there, against the server at the same address.
# The stand-in's switches (a second branch with its own user, dropping that branch, slow answers,
# a refused push) are the STAND_IN_* variables of its header, passed through from here; turn them
# while the program runs with a POST to <address>/stand-in/control (the address is printed below).
#
#   scripts/try-against-stand-in.sh [work folder [program arguments]]   (default: a new temporary folder)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${DOVREL_BUILD_DIR:-$root/build}"
program="$build/bin/dovrel_pos"
work="${1:-$(mktemp -d)}"
[ "$#" -gt 0 ] && shift
mkdir -p "$work/data" "$work/run"
chmod 700 "$work/run"
[ -x "$program" ] || { echo "build the program first: $program" >&2; exit 1; }

started=()
cleanup() { for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  Xvfb :57 -screen 0 1366x768x24 >"$work/xvfb.log" 2>&1 &
  started+=($!)
  export DISPLAY=:57
  sleep 1
fi

# Started again on the same work folder, the server keeps its address: the stored session names it.
port=""
[ -s "$work/address" ] && port="$(sed -e 's/.*://' "$work/address")"
python3 "$root/scripts/platform_stand_in.py" "$work/server.log" $port >"$work/address" &
started+=($!)
for _ in $(seq 50); do [ -s "$work/address" ] && break; sleep 0.1; done
address="$(cat "$work/address")"

export XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run"
launcher="$work/data/Dovrel Pos/Dovrel Pos/dovrel_pos_local.sqlite"
if [ ! -f "$launcher" ]; then
  # A first start makes the data folder; the server address is then stored as a shop's would be.
  "$program" >"$work/first-start.log" 2>&1 &
  first=$!
  for _ in $(seq 100); do [ -f "$launcher" ] && break; sleep 0.2; done
  sleep 1
  kill "$first"
  wait "$first" 2>/dev/null || true
fi
python3 - "$launcher" "$address" <<'PY'
import sqlite3, sys
with sqlite3.connect(sys.argv[1]) as db:
    db.execute("INSERT OR REPLACE INTO app_meta (key, value) VALUES ('base_url', ?)", (sys.argv[2],))
PY

echo "stand-in server: $address (log: $work/server.log), data: $work/data, display: $DISPLAY"
"$program" "$@" 2>&1 | tee "$work/program.log"
