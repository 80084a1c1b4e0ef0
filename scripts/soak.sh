#!/usr/bin/env bash
# The soak: the player bot plays each level of the build list from an empty save, sharing SOAK_HOURS
# game hours (default 2) equally, in the PRESET build (default sanitize), and checks each level's pool
# ledger, customers, log and memory.
# Usage: scripts/soak.sh [HOURS]
set -euo pipefail
cd "$(dirname "$0")/.."
PRESET="${PRESET:-sanitize}"
HOURS="${1:-${SOAK_HOURS:-2}}"
cmake --preset "$PRESET" >/dev/null
cmake --build --preset "$PRESET" -j "${SOAK_BUILD_JOBS:-4}" --target soak
# A small quarantine keeps the sanitizers' own memory from hiding a leak or passing for one.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}:quarantine_size_mb=16"
"build/$PRESET/tests/soak/soak" "$HOURS"
