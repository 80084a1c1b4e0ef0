#!/usr/bin/env bash
# Usage: desktop-smoke.sh TYCOON PNG_STATS WORK_DIR
# Plays the game in a window of a virtual X server with the scripted stick, then checks that the
# screenshot shows a picture, that the player walked, and that the loading screen was seen full and
# half faded over the level.
set -uo pipefail
source "$(dirname "$0")/desktop-common.sh"
source "$(dirname "$0")/player-walked.sh"
tycoon=$1 png_stats=$2 work=$3
prepare_desktop_test "$work"
shot=$work/shot.png fade=$work/boot-fade.png
on_virtual_screen "$tycoon" --data-dir "$work/data" --steer-script \
  --boot-fade-shot "$fade" --screenshot "$shot" --after 7 >"$work/report.txt" 2>"$work/log.txt"
code=$?
cat "$work/report.txt"
if [ $code -ne 0 ]; then
  echo "tycoon exited $code:"; cat "$work/log.txt"; exit 1
fi
grep -q '^scene: Level1$' "$work/report.txt" || { echo "not in the level"; exit 1; }
stats=$("$png_stats" "$shot") || exit 1
echo "screenshot: $stats"
read -r colours off < <(echo "$stats" | sed -E 's/.*, ([0-9]+) colours, ([0-9]+)% .*/\1 \2/')
[ "$colours" -ge 16 ] && [ "$off" -ge 5 ] || { echo "the screenshot is blank"; exit 1; }
player_walked "$work/report.txt" || exit 1
# The boot fade: the bar (green, x 0.2 to 0.8, 0.2 above the bottom) full, over the orange background,
# both half see-through over the level. The bar's end is greener than the background just above it
# whatever the level shows beneath, unless the loading screen is gone; the background is no longer
# the opaque orange.
line=$(grep '^boot fade screenshot: ' "$work/report.txt") || { echo "no screenshot of the boot fade"; exit 1; }
read -r fill alpha < <(echo "$line" | sed -E 's/.*\(fill ([0-9.]+), alpha ([0-9.]+)\)$/\1 \2/')
awk -v f="$fill" -v a="$alpha" 'BEGIN { exit !(f >= 1 && a > 0.3 && a <= 0.5) }' \
  || { echo "the boot fade shot shows fill $fill, alpha $alpha"; exit 1; }
stats=$("$png_stats" "$fade" 0.79,0.80 0.79,0.70) || exit 1
echo "boot fade: $stats" | tr '\n' ' '; echo
read -r br bg _ < <(echo "$stats" | sed -n 's/^0.79,0.80: //p')
read -r ar ag ab < <(echo "$stats" | sed -n 's/^0.79,0.70: //p')
awk -v br="$br" -v bg="$bg" -v ar="$ar" -v ag="$ag" -v ab="$ab" 'BEGIN {
  orange = (ar - 250) ^ 2 + (ag - 199) ^ 2 + (ab - 89) ^ 2
  exit !((bg - br) - (ag - ar) >= 5 && orange > 400) }' \
  || { echo "the boot fade shot shows no half-faded loading screen with a full bar"; exit 1; }
