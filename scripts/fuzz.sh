#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build/fuzz) and runs each for FUZZ_SECONDS (default 60),
# starting from the reference save files and the project's own scenes and prefabs. Found crashes
# are kept in build/fuzz/crashes. Usage: scripts/fuzz.sh [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH="${FUZZ_SECONDS:-60}"
JOBS="${FUZZ_BUILD_JOBS:-4}"
TARGETS=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=(fuzz_save fuzz_scene fuzz_preferences)
scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$JOBS" --target "${TARGETS[@]}"

seeds() {
  case "$1" in
    fuzz_save) echo tests/data/nrbf ;;
    fuzz_scene) echo assets/scenes assets/prefabs tests/data/scenes tests/data/prefabs ;;
    fuzz_preferences) echo tests/data/preferences ;;
  esac
}

mkdir -p build/fuzz/crashes
status=0
for target in "${TARGETS[@]}"; do
  corpus="build/fuzz/corpus/$target"
  mkdir -p "$corpus"
  for dir in $(seeds "$target"); do
    [ -d "$dir" ] && find "$dir" -maxdepth 1 -type f ! -name '*.md' -exec cp -n {} "$corpus/" \;
  done
  echo "== $target: $SECONDS_EACH s"
  if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 "build/fuzz/tests/fuzz/$target" "$corpus" \
      -max_total_time="$SECONDS_EACH" -print_final_stats=1 -artifact_prefix="build/fuzz/crashes/$target-" \
      -rss_limit_mb=4096 -timeout=30 2>"build/fuzz/$target.log"; then
    echo "$target FAILED: see build/fuzz/$target.log and build/fuzz/crashes"
    tail -40 "build/fuzz/$target.log"
    status=1
  fi
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "build/fuzz/$target.log" || true
done
exit $status
