#!/usr/bin/env bash
# Usage: desktop-floor-bonus.sh TYCOON PNG_STATS WORK_DIR
# A new player takes the first bonus offered on the floor: waits by where it starts until the offer
# comes, walks onto its disc, stands there until the popup opens, presses Watch, watches the advert
# through its countdown and closes it with Close. Checks the popup and the advert were on screen,
# what the clicks reached, and that the log and the analytics show the advert watched for the
# bonus's placement.
set -uo pipefail
source "$(dirname "$0")/play-input-script.sh"
tycoon=$1 png_stats=$2 work=$3
prepare_desktop_test "$work"
# With this seed the chooser's first draw, a minute in, offers the money bonus on the spawn point
# 4 m south and 2 m west of a player who has not moved: the walk there starts once it is offered.
# The popup opens after 1.5 s on the disc; Watch is at its middle, the advert's Close near the
# bottom once its 5 s countdown is over.
cat >"$work/script.txt" <<SCRIPT
at 61 stick -0.447 -0.894
at 62.05 stick 0 0
at 64.5 screenshot $work/popup.png
at 65 click 0.5 0.42
at 66 screenshot $work/advert.png
at 71.7 click 0.5 0.25
at 73 screenshot $work/after.png
at 73.5 quit
SCRIPT
play_input_script "$tycoon" "$work" --seed 22 || exit 1
clicks=$(grep '^clicked button: ' "$work/report.txt" | sed 's/^clicked button: //' | tr '\n' '|')
[ "$clicks" = 'Bonus Watch|' ] || { echo "the clicks reached: $clicks"; exit 1; }
adverts=$(grep '^advert: ' "$work/report.txt" | sed 's/^advert: //' | tr '\n' '|')
[ "$adverts" = 'shown|closed|' ] || { echo "the advert heard: $adverts"; exit 1; }
# The pictures' points count from the top left.
at() { "$png_stats" "$1" "$2" | sed -n "s/^$2: //p"; }
dark() { read -r r g b <<<"$1"; [ $((r + g + b)) -lt 200 ]; }
read -r r g b <<<"$(at "$work/popup.png" 0.5,0.58)"
[ "$r" -gt 200 ] && [ "$g" -gt 150 ] && [ "$b" -lt 110 ] || { echo "no yellow Watch on the popup: $r $g $b"; exit 1; }
for point in 0.5,0.65 0.1,0.9; do
  dark "$(at "$work/advert.png" $point)" || { echo "no advert over the screen at $point"; exit 1; }
done
dark "$(at "$work/after.png" 0.5,0.58)" && { echo "the popup or the advert stayed on screen"; exit 1; }
watched='video_ads_watched : {"ad_type":"rewarded","placement":"price_boost","result":"watched"'
grep -qF "$watched" "$work/log.txt" || { echo "the log shows no advert watched for the bonus"; exit 1; }
results=$(python3 - "$work/data/.analytics.jsonl" <<'PY'
import json, sys
for line in open(sys.argv[1]):
    call = json.loads(line)
    if call.get("event") == "video_ads_watched":
        print(call["params"]["placement"], call["params"]["result"], end="|")
PY
)
[ "$results" = "price_boost watched|" ] || { echo "the analytics recorded: $results"; exit 1; }
echo "floor bonus taken"
