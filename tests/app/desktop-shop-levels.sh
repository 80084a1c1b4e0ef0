#!/usr/bin/env bash
# Usage: desktop-shop-levels.sh TYCOON PNG_STATS WORK_DIR INDEX:SCENE...
# Opens each given level of the build list from an empty save in a window of a virtual X server and
# checks that the run ended in that level's scene and that its screenshot shows a picture.
set -uo pipefail
source "$(dirname "$0")/desktop-common.sh"
tycoon=$1 png_stats=$2 work=$3
shift 3
prepare_desktop_test "$work"
for level in "$@"; do
  index=${level%%:*} scene=${level#*:}
  cat >"$work/script-$index.txt" <<SCRIPT
at 4 screenshot $work/$scene.png
at 5 quit
SCRIPT
  on_virtual_screen "$tycoon" --level "$index" --data-dir "$work/data-$index" \
    --input-script "$work/script-$index.txt" >"$work/report-$index.txt" 2>"$work/log-$index.txt" || {
    echo "tycoon failed in level $index:"; cat "$work/log-$index.txt"; exit 1; }
  [ "$(grep '^scene: ' "$work/report-$index.txt" | tail -1)" = "scene: $scene" ] || {
    echo "level $index did not end in $scene"; exit 1; }
  stats=$("$png_stats" "$work/$scene.png") || exit 1
  echo "$scene: $stats"
  read -r colours off < <(echo "$stats" | sed -E 's/.*, ([0-9]+) colours, ([0-9]+)% .*/\1 \2/')
  [ "$colours" -ge 16 ] && [ "$off" -ge 5 ] || { echo "the screenshot of $scene is blank"; exit 1; }
done
echo "every shop level drawn"
