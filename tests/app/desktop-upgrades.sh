#!/usr/bin/env bash
# Usage: desktop-upgrades.sh TYCOON PNG_STATS WORK_DIR
# A player who has built the mill, hired its assistant at the hiring place by the mill's loader and
# saved 400 coins opens the upgrade plates from the HUD, buys the mill's speed (the camera flies to
# the mill), opens the plates again, then closes them and watches. Checks what each click reached,
# the assistant's plate offering its levels, and wheat lying on the mill's loader, which the player
# never touches, before the minute is over.
set -uo pipefail
source "$(dirname "$0")/play-input-script.sh"
tycoon=$1 png_stats=$2 work=$3
prepare_desktop_test "$work"
# A minute of the player bot builds the mill; the saved wallet is then set to 400 coins (the
# record's last four bytes before its end mark), and the mill's hiring place is saved as bought, as
# the mill's own place is.
"$tycoon" --headless --seconds 60 --seed 3 --data-dir "$work/data" >"$work/prepare.txt" 2>&1 || {
  echo "the preparing run failed:"; cat "$work/prepare.txt"; exit 1; }
python3 - "$work/data/Player" <<'PY' || { echo "the saved wallet could not be set"; exit 1; }
import struct, sys
record = bytearray(open(sys.argv[1], "rb").read())
assert record[-1] == 0x0B and b"_money" in record
record[-5:-1] = struct.pack("<i", 400)
open(sys.argv[1], "wb").write(record)
PY
cp "$work/data/104000Level1" "$work/data/110600Level1" || { echo "the mill was not built"; exit 1; }
cat >"$work/script.txt" <<SCRIPT
# The quest chain's camera show is over by then.
at 12 click 0.93 0.56
at 13 click 0.59 0.667
# The customer served on the way completes the quest's fourth step: its rate prompt is put off.
at 16.5 click 0.5 0.32
at 26 click 0.93 0.56
at 27.5 screenshot $work/hired.png
at 28 click 0.82 0.865
# The close shows an interstitial advert: Escape closes it early.
at 28.3 key escape
# The assistant's wheat completes the quest's mill step: its reward window is gathered.
at 36 click 0.5 0.35
at 38 click 0.5 0.35
at 40 screenshot $work/at40.png
at 45 screenshot $work/at45.png
at 50 screenshot $work/at50.png
at 55 screenshot $work/at55.png
at 60 screenshot $work/at60.png
at 60.5 quit
SCRIPT
play_input_script "$tycoon" "$work" || exit 1
clicks=$(grep '^clicked button: ' "$work/report.txt" | sed 's/^clicked button: //' | grep -v '^Gather Button$' | tr '\n' '|')
expected='Upgrades Entry|Mill Speed Buy|Rate Us Later|Upgrades Entry|Upgrades Close|'
[ "$clicks" = "$expected" ] || { echo "the clicks reached: $clicks"; exit 1; }
# The hired assistant's plate shows its speed level's green buy button.
colour() { "$png_stats" "$1" "$2" | sed -n "s/^$2: //p"; }
green() { read -r r g b <<<"$1"; [ "$g" -gt 150 ] && [ "$r" -lt 110 ] && [ "$b" -lt 110 ]; }
green "$(colour "$work/hired.png" 0.59,0.571)" || { echo "the assistant's plate did not open"; exit 1; }
# Wheat is pale yellow; the empty loader is brown and the ground green.
wheat_on_loader() {
  local point r g b
  for point in 0.335,0.31 0.341,0.315 0.341,0.322 0.347,0.31 0.347,0.322 0.353,0.315 0.353,0.33 0.36,0.322; do
    read -r r g b <<<"$(colour "$1" "$point")"
    [ "$r" -gt 200 ] && [ "$g" -gt 150 ] && [ "$b" -lt 130 ] && return 0
  done
  return 1
}
filled=""
for shot in at40 at45 at50 at55 at60; do
  wheat_on_loader "$work/$shot.png" && filled=$shot
done
[ -n "$filled" ] || { echo "no wheat reached the mill's loader"; exit 1; }
echo "plates and assistant played"
