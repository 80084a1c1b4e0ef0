#!/usr/bin/env bash
# Usage: desktop-hud-and-place.sh TYCOON PNG_STATS WORK_DIR
# A new player's first minute on the desktop: opens Options, switches the music off, looks at the
# controls, closes the panel, then walks onto the mill's build place and stands there until it is
# paid. Checks what each click reached, the panel on and off screen, the stored music setting and
# the place bought.
set -uo pipefail
source "$(dirname "$0")/play-input-script.sh"
tycoon=$1 png_stats=$2 work=$3
prepare_desktop_test "$work"
cat >"$work/script.txt" <<SCRIPT
# The level is on screen by then.
at 8 click 0.955 0.88
at 9 click 0.6 0.58
at 9.5 screenshot $work/settings.png
at 10 click 0.58 0.7
at 10.5 screenshot $work/controls.png
at 11 click 0.68 0.735
# The window's close shows an interstitial advert: Escape closes it early.
at 11.3 key escape
# The mill's place lies about 8.5 m west and 1 m south of where the player starts.
at 11.5 stick -1 -0.12
at 13.45 stick 0 0
at 19 screenshot $work/bought.png
at 19.5 quit
SCRIPT
play_input_script "$tycoon" "$work" || exit 1
clicks=$(grep '^clicked button: ' "$work/report.txt" | sed 's/^clicked button: //' | tr '\n' '|')
expected='Options|Music Toggle|Controls Tab Button|Options Close|'
[ "$clicks" = "$expected" ] || { echo "the clicks reached: $clicks"; exit 1; }
# The panel's dark background covers the middle of the screen while it is open, the ground shows
# there once it is closed; the two tabs show different pages.
middle() { "$png_stats" "$1" 0.5,0.65 | sed -n 's/^0.5,0.65: //p'; }
dark() { read -r r g b <<<"$1"; [ $((r + g + b)) -lt 200 ]; }
for shot in settings controls; do
  dark "$(middle "$work/$shot.png")" || { echo "no options panel on the $shot screenshot"; exit 1; }
done
cmp -s "$work/settings.png" "$work/controls.png" && { echo "the controls tab changed nothing"; exit 1; }
dark "$(middle "$work/bought.png")" && { echo "the options panel is still open"; exit 1; }
python3 - "$work/data/.preferences.json" <<'PY' || { echo "the music setting was not stored as 0"; exit 1; }
import json, sys
sys.exit(json.load(open(sys.argv[1]))["Music"]["value"] != 0)
PY
grep -qx 'places bought: 1 of 7' "$work/report.txt" || { echo "the mill's place was not bought"; exit 1; }
echo "hud and place played"
