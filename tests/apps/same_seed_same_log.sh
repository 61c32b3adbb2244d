#!/usr/bin/env bash
# Runs the game headless twice with the same seed, each from an empty data
# folder, the bot playing two levels, and compares the two logs byte for byte.
set -euo pipefail
game=$1
work=$2
rm -rf "$work"
mkdir -p "$work/a" "$work/b"
for run in a b; do
  "$game" --headless --autoplay --levels 2 --seed 42 --data-dir "$work/$run/data" --log "$work/$run/log.txt" \
    2>/dev/null
done
if ! cmp -s "$work/a/log.txt" "$work/b/log.txt"; then
  echo "the two runs wrote different logs:"
  diff "$work/a/log.txt" "$work/b/log.txt" | head -20
  exit 1
fi
lines=$(wc -l <"$work/a/log.txt")
grep -q "Level 2 won" "$work/a/log.txt" || { echo "the bot did not win two levels"; exit 1; }
echo "same log, $lines lines"
