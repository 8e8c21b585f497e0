#!/usr/bin/env bash
# Sets up and builds (scripts/setup.sh), then runs the whole test suite with a
# private sound server for the audio tests, then builds and checks the Debian
# package (scripts/package-check.sh), then builds the test suite again with
# AddressSanitizer and UndefinedBehaviorSanitizer (build-asan) and runs it,
# and runs each fuzz target for a minute (scripts/fuzz.sh). DIVODO_QUICK=1
# leaves out the sanitizer build and the fuzzing. Without a server the audio tests are
# skipped with the reason, unless DIVODO_REQUIRE_AUDIO=1 (as in CI), which
# makes a server that cannot start a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

source scripts/audio-server.sh
if ! audio_server_start; then
    if [ "${DIVODO_REQUIRE_AUDIO:-0}" = 1 ]; then
        echo "The private sound server could not start: the audio tests cannot run." >&2
        exit 1
    fi
    echo "No sound server could be started: the audio tests will be skipped."
fi
trap audio_server_stop EXIT

ctest --preset dev -j"$(nproc)"
bash scripts/package-check.sh
[ "${DIVODO_QUICK:-0}" = 1 ] && exit 0

# The same tests with the sanitizers: any report fails the test that made it.
cmake --preset sanitizers >/dev/null
cmake --build --preset sanitizers -j"$(nproc)"
ctest --preset sanitizers -j"$(nproc)"

bash scripts/fuzz.sh "${DIVODO_FUZZ_SECONDS:-60}"
