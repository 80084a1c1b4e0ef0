#!/usr/bin/env bash
# Usage: desktop-advert.sh TYCOON PNG_STATS WORK_DIR
# A tester with cheats on the desktop: F1 opens the cheat panel, the arrow keys page to the advert
# page, whose button shows a rewarded advert three times. The first is watched through its 5 s
# countdown and closed with Close; the second is clicked, then closed with Escape; the third is
# closed with Escape at once. Checks the advert covered the screen, what the panel heard and the
# results the analytics recorded, in order.
set -uo pipefail
source "$(dirname "$0")/play-input-script.sh"
tycoon=$1 png_stats=$2 work=$3
prepare_desktop_test "$work"
# The advert page's buttons stand at the left of the screen; the advert's Close near the bottom.
cat >"$work/script.txt" <<SCRIPT
at 8 key f1
at 8.3 key right
at 8.6 key right
at 8.9 key right
at 9.2 screenshot $work/panel.png
at 9.5 click 0.2 0.58
at 10.5 screenshot $work/advert.png
at 15.5 screenshot $work/close.png
at 15.7 click 0.5 0.25
at 17.5 click 0.2 0.58
at 18 click 0.5 0.6
at 18.5 key escape
at 20.5 click 0.2 0.58
at 21 key escape
at 22 screenshot $work/after.png
at 22.5 quit
SCRIPT
play_input_script "$tycoon" "$work" --cheats || exit 1
adverts=$(grep '^advert: ' "$work/report.txt" | sed 's/^advert: //' | tr '\n' '|')
expected='shown|closed|shown|clicked|closed early|shown|closed early|'
[ "$adverts" = "$expected" ] || { echo "the advert heard: $adverts"; exit 1; }
# The pictures' points count from the top left.
at() { "$png_stats" "$1" "$2" | sed -n "s/^$2: //p"; }
dark() { read -r r g b <<<"$1"; [ $((r + g + b)) -lt 200 ]; }
# The advert's dark cover is over the whole window, in its middle as at its edge.
for point in 0.5,0.65 0.1,0.9; do
  dark "$(at "$work/advert.png" $point)" || { echo "no advert over the screen at $point"; exit 1; }
done
read -r r g b <<<"$(at "$work/close.png" 0.42,0.75)"
[ "$g" -gt $((r + 60)) ] || { echo "no green Close button after the countdown: $r $g $b"; exit 1; }
read -r r g b <<<"$(at "$work/advert.png" 0.42,0.75)"
[ "$g" -gt $((r + 60)) ] && { echo "Close shows before the countdown ends"; exit 1; }
dark "$(at "$work/after.png" 0.5,0.65)" && { echo "the advert stayed on screen"; exit 1; }
results=$(python3 - "$work/data/.analytics.jsonl" <<'PY'
import json, sys
for line in open(sys.argv[1]):
    call = json.loads(line)
    if call.get("event") == "video_ads_watched":
        print(call["params"]["result"], end="|")
PY
)
[ "$results" = "watched|clicked|canceled|" ] || { echo "the analytics recorded: $results"; exit 1; }
echo "advert watched, clicked and closed"
