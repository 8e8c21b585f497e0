#!/usr/bin/env bash
# Sets up and builds the programs only (scripts/setup.sh), then starts the
# program in the current directory, where it keeps ENIGMA.INI and
# EnigmaKeys.txt.
set -euo pipefail
here="$(pwd)"
top="$(cd "$(dirname "$0")/.." && pwd)"
bash "$top/scripts/setup.sh" divodo divodo-window
cd "$here"
exec "$top/build/app/divodo" "$@"
