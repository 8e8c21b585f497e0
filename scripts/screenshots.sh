#!/usr/bin/env bash
# Renders the machine window in each view (lid, machine, chamber, flap, and the
# plugboard with cables), the notebook beside it halfway through automatic
# typing, the notebook with the click off, and the codebook (closed, and open
# with a stored sheet shown), the historical models and the path window to
# docs/screenshots/*.png, offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target screenshots -j"$(nproc)"
QT_QPA_PLATFORM=offscreen "$build/tools/screenshots/screenshots" docs/screenshots
