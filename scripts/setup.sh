#!/usr/bin/env bash
# Installs everything the build, the program and the tests need on Debian 12. Safe to run again.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
  build-essential cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-tools-dev qt6-l10n-tools libqt6svg6
  qt6-qpa-plugins libgl-dev qt6-translations-l10n
  libsqlite3-dev nlohmann-json3-dev qcoro-qt6-dev zlib1g-dev
  libzip-dev zipcmp zipmerge ziptool libpugixml-dev libzint-dev
  libsodium-dev libcups2-dev cups cups-bsd cups-client printer-driver-cups-pdf
  libpoppler-qt6-dev libcpp-httplib-dev libssl-dev openssl
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick poppler-utils zbar-tools
  fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm may come with a nodejs build of its own; Debian's npm only where none is there.
if ! command -v npm >/dev/null 2>&1; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends nodejs npm
fi

# Fonts come from the npm registry, pinned by the lock file; the build bundles them into the app's resources.
fonts="$root/third_party/fonts"
if [ ! -f "$fonts/node_modules/@expo-google-fonts/cairo/400Regular/Cairo_400Regular.ttf" ] || \
   [ ! -f "$fonts/node_modules/@material-symbols/font-400/material-symbols-outlined.woff2" ]; then
  (cd "$fonts" && npm ci --no-audit --no-fund --silent >/dev/null)
fi
