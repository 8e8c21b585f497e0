#!/usr/bin/env bash
# Sets up and builds (scripts/setup.sh), then runs the whole test suite with a
# private sound server for the audio tests, then builds and checks the Debian
# package (scripts/package-check.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

source scripts/audio-server.sh
audio_server_start || echo "No sound server could be started: the audio tests will be skipped."
trap audio_server_stop EXIT

ctest --test-dir build --output-on-failure -j"$(nproc)"
bash scripts/package-check.sh
