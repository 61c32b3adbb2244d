#!/usr/bin/env bash
# A long headless bot run under the address and undefined-behaviour sanitizer
# build: 1,000 won levels (or LEVELS) with no sanitizer report, and resident
# memory flat once warmed up.
#
#   bench/bot_soak.sh [path/to/hallpass] [LEVELS]   (default: build/asan/bin/hallpass, 1000)
#
# The bot wins every classroom level; the run plays a remote level list of the
# built-in list's classroom entries (1, 2, 3 and 5) in Production, looped, so
# the count of levels is not capped by rooms the bot cannot finish yet.
# Resident memory is sampled every second with the level reached; the report
# gives it at 10 % of the run (warm) and at the end, and the growth in between
# per 100 levels. Goal: no report, exit status 0, growth under 1 MiB per 100
# levels. The allocator's quarantine is bounded (32 MiB) so that its filling up
# is not taken for growth.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
game=${1:-$here/build/asan/bin/hallpass}
levels=${2:-1000}
[ -x "$game" ] || { echo "no game binary at $game; build it: cmake --preset asan && cmake --build build/asan" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$here/content/Config/level_content_data.json" "$work/remote.json" <<'PY'
import json, sys
levels = json.load(open(sys.argv[1]))
kept = [e for e in levels if e["level"] in (1, 2, 3, 5)]
json.dump({"level_content_min_version": "1.0", "level_content_data": json.dumps(kept)}, open(sys.argv[2], "w"))
PY

export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=32:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
start=$SECONDS
"$game" --headless --autoplay --levels "$levels" --seed 1 --env Production --remote-config "$work/remote.json" \
  --data-dir "$work/data" --log "$work/game.log" >/dev/null 2>"$work/stderr.txt" &
pid=$!
: >"$work/samples.txt"
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  won=$(grep -c ' won: ' "$work/game.log" 2>/dev/null || true); won=${won:-0}
  [ -n "$rss" ] && echo "$won $rss" >>"$work/samples.txt"
  sleep 1
done
status=0
wait "$pid" || status=$?
seconds=$((SECONDS - start))

reports=$(grep -cE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$work/stderr.txt" || true)
won=$(grep -c ' won: ' "$work/game.log" || true)
python3 - "$work/samples.txt" "$levels" "$won" "$seconds" "$status" "$reports" <<'PY'
import sys
samples = [tuple(map(int, l.split())) for l in open(sys.argv[1]) if l.strip()]
levels, won, seconds, status, reports = map(int, sys.argv[2:7])
print(f"bot soak: {won} of {levels} levels won in {seconds} s, exit status {status}, {reports} sanitizer reports")
if len(samples) < 2:
    sys.exit(0)
warm = next((s for s in samples if s[0] >= max(1, levels // 10)), samples[0])
last = samples[-1]
peak = max(s[1] for s in samples)
span = max(1, last[0] - warm[0])
growth = (last[1] - warm[1]) / 1024 / span * 100
print(f"resident memory: {warm[1]/1024:.1f} MiB at level {warm[0]}, {last[1]/1024:.1f} MiB at level {last[0]}, "
      f"peak {peak/1024:.1f} MiB; {growth:+.2f} MiB per 100 levels after warm-up")
PY
if [ "$reports" -ne 0 ]; then
  grep -m 5 -E 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$work/stderr.txt"
fi
[ "$status" -eq 0 ] && [ "$reports" -eq 0 ] && [ "$won" -ge "$levels" ]
