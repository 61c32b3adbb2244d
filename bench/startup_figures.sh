#!/usr/bin/env bash
# Start-up of the whole game process, offscreen, in two figures:
#   1. the first drawn frame: the loading screen is on screen (process start to
#      the first frame shown and the process gone), and the peak memory then;
#   2. the first frame in which the start screen takes touches, and how much of
#      it is not the authored animations: the loading bar's three steps (each
#      runs until more than 0.5 s have passed: 16 frames at 30 a second) and the
#      transition overlay's fade-in (0.12 s, 4 frames) before the start screen.
#
#   bench/startup_figures.sh [path/to/hallpass]     (default: build/release/bin/hallpass)
#
# Uses hyperfine for the times (10 runs after 2 warm-ups) and /usr/bin/time -v for
# the peak resident memory. Goals on this machine: the first frame within 0.25 s
# and 110 MiB; the start screen within the authored animations plus 0.1 s.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
game=${1:-$here/build/release/bin/hallpass}
[ -x "$game" ] || { echo "no game binary at $game; build it: cmake --preset release && cmake --build build/release" >&2; exit 2; }
command -v hyperfine >/dev/null || { echo "hyperfine is missing (apt-get install hyperfine)" >&2; exit 2; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
first="$game --offscreen --frames 1 --seed 1 --data-dir $data"
touchable="$game --offscreen --exit-at-start-screen --seed 1 --data-dir $data"
authored_frames=$((3 * 16 + 4))

# Every run starts from the same saved player, so each one does the same work.
$touchable >/dev/null 2>&1
hyperfine --warmup 2 --runs 10 --export-json "$data/first.json" "$first" >/dev/null
hyperfine --warmup 2 --runs 10 --export-json "$data/touchable.json" "$touchable" >/dev/null
peak=$(/usr/bin/time -v $first 2>&1 >/dev/null | awk -F: '/Maximum resident set size/ {gsub(/ /,"",$2); printf "%.1f", $2/1024}')
python3 - "$data/first.json" "$data/touchable.json" "$peak" "$authored_frames" <<'PY'
import json, sys
first = json.load(open(sys.argv[1]))["results"][0]
touch = json.load(open(sys.argv[2]))["results"][0]
peak, frames = float(sys.argv[3]), int(sys.argv[4])
authored = frames / 30.0
extra = touch["median"] - first["median"] - authored
print(f"first drawn frame (loading screen): {first['median']*1000:.0f} ms median, {first['min']*1000:.0f} ms min, "
      f"peak {peak:.1f} MiB (goal 250 ms, 110 MiB)")
print(f"start screen takes touches: {touch['median']*1000:.0f} ms median; after the first frame "
      f"{(touch['median'] - first['median'])*1000:.0f} ms = authored {authored*1000:.0f} ms "
      f"({frames} frames) + {extra*1000:.0f} ms (goal at most 100 ms)")
PY
