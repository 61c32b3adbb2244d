#!/usr/bin/env bash
# Advertisements in a whole run: headless, the bot playing four levels with no
# interval between interstitials, twice with the same seed from empty data
# folders. Both runs must write the same engine log and the same SDK log; from
# level 3 on the start screen's interstitial is shown, completed through the
# touch path and reported with source "level_complete".
set -euo pipefail
game=$1
work=$2
rm -rf "$work"
mkdir -p "$work/a" "$work/b"
echo '{"inter_timer": 0}' >"$work/remote.json"
for run in a b; do
  "$game" --headless --autoplay --levels 4 --seed 7 --data-dir "$work/$run/data" --remote-config "$work/remote.json" \
    --log "$work/$run/log.txt" --sdk-log "$work/$run/sdk.jsonl" 2>/dev/null
done
for file in log.txt sdk.jsonl; do
  if ! cmp -s "$work/a/$file" "$work/b/$file"; then
    echo "the two runs wrote different $file:"
    diff "$work/a/$file" "$work/b/$file" | head -20
    exit 1
  fi
done
sdk="$work/a/sdk.jsonl"
impressions=$(grep -c '"inter_impression",[34],{"source":"level_complete"}' "$sdk" || true)
[ "$impressions" -eq 2 ] || { echo "expected the interstitial at levels 3 and 4, found $impressions impressions"; exit 1; }
closed=$(grep -c '"call":"InterstitialClosed","args":\["Completed"\]' "$sdk" || true)
[ "$closed" -eq 2 ] || { echo "expected both interstitials completed, found $closed"; exit 1; }
grep -q '"sdk":"social","call":"ActivateApp"' "$sdk" || { echo "the social SDK was not told of the start"; exit 1; }
grep -q '"sdk":"attribution","call":"Start","args":\["h4llp4ss2024","sandbox"\]' "$sdk" ||
  { echo "the attribution SDK was not started with the app token"; exit 1; }
[ "$(grep -c 'level_completed event sent!' "$work/a/log.txt")" -eq 4 ] || { echo "expected four level_completed events"; exit 1; }
grep -q "Level 4 won" "$work/a/log.txt" || { echo "the bot did not win four levels"; exit 1; }
# The tap on "Complete" does not start the level: each level starts after its interstitial closed.
awk -F'[:,]' '
  /"call":"InterstitialClosed"/ { closed = $2 + 0; waiting = 1; next }
  /"call":"LevelStarted"/ && waiting {
    if ($2 + 0 <= closed + 5) { print "a level started in the frames of the tap on Complete"; bad = 1 }
    waiting = 0
  }
  END { if (waiting) { print "no level started after an interstitial"; bad = 1 } exit bad }
' "$sdk"
echo "same logs; $impressions interstitials completed"
