#!/usr/bin/env bash
# Builds the artwork generator and redraws every picture, image list and the
# key click into assets/, and the contact sheet into docs/artwork.png.
# Run by hand after changing tools/artgen; commit the regenerated files.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build --target artgen -j"$(nproc)"
QT_QPA_PLATFORM=offscreen build/tools/artgen assets docs
echo "Artwork written to assets/ and docs/artwork.png"
