#!/usr/bin/env bash
# Usage: desktop-reward.sh TYCOON WORK_DIR
# A new player's first quest on the desktop: walks in and out of the wheat field until five wheat
# are gathered, opens the reward window from the quest panel, presses Gather and screenshots the
# coins flying to the money counter. Checks the chain moved on and paid the reward.
set -uo pipefail
source "$(dirname "$0")/play-input-script.sh"
tycoon=$1 work=$2
prepare_desktop_test "$work"
{
  # The field lies 4 m north of where the player starts; a plant grows back 1.5 s after it is
  # picked, and only a walk into the field picks it.
  echo "at 8 stick 0 1"
  echo "at 8.9 stick 0 0"
  for i in 0 1 2 3 4 5; do
    awk -v t="$((95 + i * 30))" 'BEGIN { t /= 10;
      printf "at %.1f stick 0 -1\nat %.1f stick 0 0\nat %.1f stick 0 1\nat %.1f stick 0 0\n", t, t + 0.7, t + 2.1, t + 2.8 }'
  done
  cat <<SCRIPT
at 28 screenshot $work/done.png
at 28.5 click 0.64 0.89
at 32 click 0.5 0.35
at 32.3 screenshot $work/coins.png
at 34 screenshot $work/paid.png
at 34.5 quit
SCRIPT
} >"$work/script.txt"
play_input_script "$tycoon" "$work" || exit 1
grep -qx 'clicked button: Gather Button' "$work/report.txt" || { echo "the Gather button was not pressed"; exit 1; }
grep -qx 'quest step: 2 of 7' "$work/report.txt" || { echo "the first quest step did not finish"; exit 1; }
grep -qx 'rewards paid: 15' "$work/report.txt" || { echo "the first reward was not paid"; exit 1; }
cmp -s "$work/coins.png" "$work/paid.png" && { echo "nothing moved while the coins flew"; exit 1; }
echo "reward gathered"
