#!/usr/bin/env bash
# Builds the game and starts it; arguments go to the game (try --headless --seconds 60).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target tycoon
exec build/default/app/tycoon "$@"
