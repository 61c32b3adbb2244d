#!/usr/bin/env bash
# A drawn session recorded with --record plays back headless to the same end: the same game log
# (the drawn run's "Window" line aside) and the same save, also when it started from a saved
# player; a replay never writes over a folder that already holds a save. The drawn run ends at
# once, leaving its window and GL driver to the system (outside sanitizer builds), so this also
# shows that its log, its recording and its save are whole when it is gone.
#   record_replay.sh HALLPASS SCRIPT WORKDIR
set -euo pipefail
game=$1 script=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

for n in 1 2; do # the second session starts from the first one's save
  "$game" --offscreen --seed $((40 + n)) --data-dir "$work/played" --input "$script" --frames 150 \
    --record "$work/session$n.txt" --log "$work/played$n.log" >/dev/null 2>&1 || fail "recorded run $n failed"
  cp "$work/played/PlayerProgress_Local.dat" "$work/played$n.dat"
  "$game" --headless --input "$work/session$n.txt" --data-dir "$work/replayed$n" --log "$work/replayed$n.log" \
    >/dev/null 2>&1 || fail "replay $n failed"
  # Lines only a drawn run writes: its window and its sound device.
  grep -v -e ' Window [0-9]*x[0-9]* pixels' -e ' Audio: device open (' "$work/played$n.log" >"$work/played$n.game.log"
  diff "$work/played$n.game.log" "$work/replayed$n.log" >"$work/diff$n.txt" || fail "replay $n wrote another log: $(head -5 "$work/diff$n.txt")"
  cmp -s "$work/played$n.dat" "$work/replayed$n/PlayerProgress_Local.dat" || fail "replay $n left another save"
  grep -q "Started Level" "$work/replayed$n.log" || fail "session $n did not play"
done
grep -q '^@file PlayerProgress_Local.dat ' "$work/session2.txt" || fail "the second session did not keep its starting save"
if "$game" --headless --input "$work/session2.txt" --data-dir "$work/replayed2" >/dev/null 2>&1; then
  fail "a replay wrote over a folder holding a save"
fi
echo "record and replay: 4 passed, 0 failed"
