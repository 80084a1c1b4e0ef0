#!/usr/bin/env bash
# Usage: desktop-input-script.sh TYCOON WORK_DIR
# Plays an input script in a window of a virtual X server: a stick tilt walks the player between two
# screenshots, which must differ; a click on the empty middle of the screen reaches no button, one
# on the fields' camera button in the top right corner reaches it.
set -uo pipefail
source "$(dirname "$0")/play-input-script.sh"
source "$(dirname "$0")/player-walked.sh"
tycoon=$1 work=$2
prepare_desktop_test "$work"
cat >"$work/script.txt" <<SCRIPT
# The level is on screen by then.
at 8 screenshot $work/before.png
at 8 stick 1 0.5
at 10 stick 0 0
at 10.5 screenshot $work/after.png
at 11 click 0.5 0.5
at 11.5 click 0.93 0.72
at 12 quit
SCRIPT
play_input_script "$tycoon" "$work" || exit 1
for shot in before after; do
  grep -qx "screenshot: $work/$shot.png" "$work/report.txt" && [ -s "$work/$shot.png" ] \
    || { echo "no $shot screenshot"; exit 1; }
done
cmp -s "$work/before.png" "$work/after.png" && { echo "the tilt changed nothing on screen"; exit 1; }
player_walked "$work/report.txt" || exit 1
# What each click reached: the line after it names the button clicked, if any.
clicks=$(grep -A1 '^click at ' "$work/report.txt" | grep -E '^(click at |clicked button: )' | tr '\n' '|')
expected='click at (0.500, 0.500)|click at (0.930, 0.720)|clicked button: Fields Button|'
[ "$clicks" = "$expected" ] || { echo "the clicks reached: $clicks"; exit 1; }
echo "input script played"
