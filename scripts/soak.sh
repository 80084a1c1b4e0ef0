#!/usr/bin/env bash
# The soak: the player bot plays each level of the build list from an empty save, sharing SOAK_HOURS
# game hours (default 2) equally, in the PRESET build (default sanitize), and checks each level's pool
# ledger, customers, log and memory. Build indexes after the hours soak those levels only. Each level
# plays in a process of its own, SOAK_JOBS (default: the processor count) at a time.
# Usage: scripts/soak.sh [HOURS [LEVEL...]]
set -euo pipefail
cd "$(dirname "$0")/.."
PRESET="${PRESET:-sanitize}"
HOURS="${1:-${SOAK_HOURS:-2}}"
cmake --preset "$PRESET" >/dev/null
cmake --build --preset "$PRESET" -j "${SOAK_BUILD_JOBS:-4}" --target soak
SOAK="build/$PRESET/tests/soak/soak"
LEVELS=("${@:2}")
if [ ${#LEVELS[@]} -eq 0 ]; then
    mapfile -t LEVELS < <("$SOAK" --levels)
    [ ${#LEVELS[@]} -gt 0 ] || { echo "soak: the build list names no level" >&2; exit 2; }
fi
SHARE=$(awk -v h="$HOURS" -v n="${#LEVELS[@]}" 'BEGIN { printf "%.6f", h / n }')
# A small quarantine keeps the sanitizers' own memory from hiding a leak or passing for one.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}:quarantine_size_mb=16"
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
printf '%s\n' "${LEVELS[@]}" |
    xargs -P "${SOAK_JOBS:-$(nproc)}" -I{} sh -c '"$1" "$2" "$3" > "$4/$3.log" 2>&1; echo $? > "$4/$3.rc"' \
        _ "$SOAK" "$SHARE" {} "$OUT"
FAILED=0
for level in "${LEVELS[@]}"; do
    cat "$OUT/$level.log"
    [ "$(cat "$OUT/$level.rc")" = 0 ] || FAILED=$((FAILED + 1))
done
echo "soak: $FAILED of ${#LEVELS[@]} levels failed ($HOURS game hours in all)"
[ "$FAILED" = 0 ]
