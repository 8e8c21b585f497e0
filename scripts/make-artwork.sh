#!/usr/bin/env bash
# Builds the artwork generator and redraws every picture, image list and the
# key click into assets/, and the contact sheet into docs/artwork.png.
# Run by hand after changing tools/artgen; commit the regenerated files.
set -euo pipefail
cd "$(dirname "$0")/.."

# The fonts the pictures are drawn with (Debian packages); installed when missing.
fonts=(fonts-dejavu-core fonts-dejavu-extra fonts-liberation fonts-urw-base35 fonts-blankenburg)
missing=()
for p in "${fonts[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build --target artgen -j"$(nproc)"
QT_QPA_PLATFORM=offscreen build/tools/artgen assets docs
echo "Artwork written to assets/ and docs/artwork.png"
