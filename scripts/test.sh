#!/usr/bin/env bash
# Builds the project and runs every test. PRESET=sanitize builds with the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
PRESET="${PRESET:-default}"
scripts/install-deps.sh
cmake --preset "$PRESET" >/dev/null
cmake --build --preset "$PRESET"
ctest --preset "$PRESET"
