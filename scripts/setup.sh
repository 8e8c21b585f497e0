#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing), then configures
# and builds into build/. Run as root on a fresh Debian 12 machine.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
    build-essential cmake pkg-config
    qt6-base-dev qt6-tools-dev qt6-qpa-plugins libgl-dev libpulse-dev
    libbenchmark-dev time
    pulseaudio pulseaudio-utils
    xvfb xauth imagemagick xdotool
    file lintian desktop-file-utils appstream
    fonts-dejavu-core fonts-liberation
)

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
