#!/usr/bin/env bash
# Usage: desktop-line.sh TYCOON PNG_STATS WORK_DIR
# Draws the line test scene in a window of a virtual X server: its guide line must lie on the floor
# as a blue ribbon with light chevrons along it, sampled down the middle of its second segment.
set -uo pipefail
source "$(dirname "$0")/desktop-common.sh"
tycoon=$1 png_stats=$2 work=$3
prepare_desktop_test "$work"
shot=$work/line.png
on_virtual_screen "$tycoon" --data-dir "$work/data" --scene scenes/LineTest.json \
  --screenshot "$shot" --after 1 >"$work/report.txt" 2>"$work/log.txt"
code=$?
if [ $code -ne 0 ]; then
  echo "tycoon exited $code:"; cat "$work/log.txt"; exit 1
fi
points=()
for y in 0.35 0.36 0.37 0.38 0.39 0.40 0.41 0.42 0.43 0.44 0.45 0.46 0.47; do points+=("0.5,$y"); done
stats=$("$png_stats" "$shot" "${points[@]}" 0.5,0.6) || exit 1
echo "$stats"
# The ribbon is a strong blue, the chevrons a light one; the floor around it is green.
echo "$stats" | awk '
  /^0\.5,0\.6: / { floor = ($3 > $4) ; next }
  /^0\.5,/ { if ($4 - $3 >= 25 && $4 > $2 + 60) { if ($2 < 100) ribbon++; else if ($2 > 150) chevron++ } }
  END { exit !(floor && ribbon >= 4 && chevron >= 1) }' || { echo "no ribbon with chevrons on the floor"; exit 1; }
echo "line drawn"
