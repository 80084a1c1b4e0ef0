#!/usr/bin/env bash
# Usage: desktop-workplace.sh TYCOON PNG_STATS WORK_DIR
# Opens the workplace from an empty save in a window of a virtual X server, walks the player up the
# hall with the stick and checks that the screenshot shows a picture, that the player walked and that
# the run ended in the workplace.
set -uo pipefail
source "$(dirname "$0")/desktop-common.sh"
source "$(dirname "$0")/player-walked.sh"
tycoon=$1 png_stats=$2 work=$3
prepare_desktop_test "$work"
cat >"$work/script.txt" <<SCRIPT
at 6 stick 0 1
at 8 stick 0 0
at 9 screenshot $work/shot.png
at 10 quit
SCRIPT
on_virtual_screen "$tycoon" --level 3 --data-dir "$work/data" \
  --input-script "$work/script.txt" >"$work/report.txt" 2>"$work/log.txt" || {
  echo "tycoon failed:"; cat "$work/log.txt"; exit 1; }
cat "$work/report.txt"
[ "$(grep '^scene: ' "$work/report.txt" | tail -1)" = "scene: Workplace" ] || { echo "not in the workplace"; exit 1; }
stats=$("$png_stats" "$work/shot.png") || exit 1
echo "screenshot: $stats"
read -r colours off < <(echo "$stats" | sed -E 's/.*, ([0-9]+) colours, ([0-9]+)% .*/\1 \2/')
[ "$colours" -ge 16 ] && [ "$off" -ge 5 ] || { echo "the screenshot is blank"; exit 1; }
player_walked "$work/report.txt" || exit 1
echo "workplace drawn and walked"
