#!/usr/bin/env bash
# Three won levels from an empty data folder under each claim the bot can make
# and each advertisement outcome, headless, through the real executable: what
# the save holds afterwards and what the SDK and engine logs say.
#   success_claims.sh HALLPASS WORKDIR
set -euo pipefail
game=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
printf '{"claim_rewarded_enabled": false}\n' >"$work/no_rewarded.json"

# name | extra options | coins expected after three levels | rewarded impressions expected
cases=(
  "rewarded||900|3"
  "plain|--bot-claim plain|300|0"
  "switched_off|--remote-config $work/no_rewarded.json|300|0"
  "unready|--ads unready|300|0"
  "skipped|--ads skip|300|3"
  "failing|--ads fail|300|0"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name extra coins impressions <<<"$c"
  mkdir -p "$work/$name"
  # shellcheck disable=SC2086
  ( "$game" --headless --autoplay --levels 3 --seed 7 --data-dir "$work/$name/data" --log "$work/$name/log.txt" \
      --sdk-log "$work/$name/sdk.jsonl" $extra >"$work/$name/out.txt" 2>&1; echo $? >"$work/$name/status" ) &
done
wait

fail=0
problem() { echo "$1: $2"; fail=1; }
for c in "${cases[@]}"; do
  IFS='|' read -r name extra coins impressions <<<"$c"
  dir=$work/$name
  if [ "$(cat "$dir/status")" != 0 ]; then
    problem "$name" "exit status $(cat "$dir/status"): $(tail -3 "$dir/out.txt")"
    continue
  fi
  saved=$(grep -a -o '"level":[0-9]*,"coin":[0-9]*' "$dir/data/PlayerProgress_Local.dat" | tail -1 || true)
  [ "$saved" = "\"level\":4,\"coin\":$coins" ] || problem "$name" "the save holds '$saved', expected level 4 and $coins coins"
  sdk=$dir/sdk.jsonl
  shown=$(grep -c '"call":"CustomEvent","args":\["rewarded_impression",[0-9]*,{"source":"success_view","reward":"coin","item_id":""}\]' "$sdk" || true)
  [ "$shown" = "$impressions" ] || problem "$name" "$shown rewarded impressions from the success screen, expected $impressions"
  paid=$(grep -c '"Transaction","args":\["coin_earned",[0-9]*,200,[0-9]*,"success_view_rewarded_claim"\]' "$sdk" || true)
  [ "$paid" = "$(( (coins - 300) / 200 ))" ] || problem "$name" "$paid rewarded claims credited"
  for level in 1 2 3; do
    grep -q "\"call\":\"LevelStarted\",\"args\":\[$level," "$sdk" || problem "$name" "no level $level started"
    grep -q "\"call\":\"LevelCompleted\",\"args\":\[$level," "$sdk" || problem "$name" "no level $level completed"
    grep -q "\"Transaction\",\"args\":\[\"coin_earned\",$level,100,[0-9]*,\"level_complete\"\]" "$sdk" ||
      problem "$name" "no 100 coins for level $level"
    if [ "$coins" = 900 ]; then
      grep -q "\"rewarded_completed\",$level,{\"source\":\"success_view\",\"reward\":\"coin\",\"item_id\":\"\"}" "$sdk" ||
        problem "$name" "no completed video at level $level"
    fi
    grep -A2 'level_completed event sent!' "$dir/log.txt" | grep -q "^level_index: $level\$" ||
      problem "$name" "the engine log lacks level $level's level_completed message"
  done
done
[ "$fail" = 0 ] && echo "every claim ends where it should"
exit "$fail"
