#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests use (when
# missing), then configures build/ as developers and CI build it (warnings are
# errors) and builds the given targets, or everything. Run as root on a fresh
# Debian 12 machine.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
    build-essential cmake pkg-config
    qt6-base-dev libgl-dev libpulse-dev
    # the translations: lupdate, lrelease and their CMake package
    qt6-tools-dev qt6-l10n-tools
    # the accessibility test turns the platform's accessibility on
    qt6-base-private-dev
    libbenchmark-dev
    # the tests: offscreen windows, the window font, a private sound server
    qt6-qpa-plugins fonts-dejavu-core fonts-liberation
    pulseaudio pulseaudio-utils
    # the tests of the installed program and the package: a private X server
    xvfb xauth xdotool
    file lintian desktop-file-utils appstream
    # the fuzz targets (scripts/fuzz.sh): clang with libFuzzer and the sanitizers
    clang libclang-rt-14-dev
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

cmake --preset dev
targets=()
for target in "$@"; do
    targets+=(--target "$target")
done
cmake --build --preset dev -j"$(nproc)" "${targets[@]}"
