#!/usr/bin/env bash
# Usage: desktop-levels.sh TYCOON PNG_STATS WORK_DIR
# The player bot plays level 1 from an empty save to its end and on into level 2. Level 1 opened
# again shows the bought way out: the player opens the level list from the HUD, closes it, walks
# right into the exit zone by the road and stands there until the bus takes it to level 2. Checks
# what each click reached, the level list drawn, and the run ending in level 2.
set -uo pipefail
source "$(dirname "$0")/desktop-common.sh"
tycoon=$1 png_stats=$2 work=$3
prepare_desktop_test "$work"
"$tycoon" --headless --seconds 2400 --seed 3 --data-dir "$work/data" >"$work/prepare.txt" 2>&1 || {
  echo "the preparing run failed:"; cat "$work/prepare.txt"; exit 1; }
grep -qx "scene: Level2" "$work/prepare.txt" || { echo "the bot did not reach level 2"; exit 1; }
cat >"$work/script.txt" <<SCRIPT
at 10 click 0.93 0.4
at 11 screenshot $work/open.png
at 12 click 0.82 0.865
at 13 stick 1 -0.1
at 16 stick 0 0
at 24 quit
SCRIPT
on_virtual_screen "$tycoon" --level 1 --data-dir "$work/data" \
  --input-script "$work/script.txt" >"$work/report.txt" 2>"$work/log.txt" || {
  echo "tycoon failed:"; cat "$work/log.txt"; exit 1; }
cat "$work/report.txt"
clicks=$(grep '^clicked button: ' "$work/report.txt" | sed 's/^clicked button: //' | tr '\n' '|')
expected='Levels Entry|Level Window Close|'
[ "$clicks" = "$expected" ] || { echo "the clicks reached: $clicks"; exit 1; }
# The list's dark window covers the middle of the screen.
read -r r g b <<<"$("$png_stats" "$work/open.png" 0.5,0.2 | sed -n 's/^0.5,0.2: //p')"
[ "$r" -lt 80 ] && [ "$g" -lt 80 ] && [ "$b" -lt 80 ] || { echo "no level list on the screenshot ($r $g $b)"; exit 1; }
[ "$(grep '^scene: ' "$work/report.txt" | tail -1)" = "scene: Level2" ] || {
  echo "the exit did not lead to level 2:"; grep '^scene: ' "$work/report.txt"; exit 1; }
echo "level list and exit played"
