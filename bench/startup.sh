#!/usr/bin/env bash
# Start-up of the whole game process, offscreen: from the process start to the
# first frame in which the start screen takes touches (the classroom loaded and
# drawn), and the peak memory of that run, each beside the floor: a bare SDL +
# GL program that opens the same window and presents one cleared frame
# (bench_startup_floor), measured in the same run.
#
#   bench/startup.sh [path/to/hallpass] [path/to/bench_startup_floor]
#     (default: build/release/bin/hallpass, build/release/bench/bench_startup_floor)
#
# hyperfine times both (10 runs after 2 warm-ups, RUNS to change), /usr/bin/time -v
# gives the peak resident memory. Goals: at most 1.3 × the floor's time and
# 100 MiB.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
game=${1:-$here/build/release/bin/hallpass}
floor=${2:-$here/build/release/bench/bench_startup_floor}
[ -x "$game" ] || { echo "no game binary at $game; build it: cmake --preset release && cmake --build build/release" >&2; exit 2; }
[ -x "$floor" ] || { echo "no floor program at $floor; build it: cmake --build build/release --target bench_startup_floor" >&2; exit 2; }
command -v hyperfine >/dev/null || { echo "hyperfine is missing (apt-get install hyperfine)" >&2; exit 2; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
first="$game --offscreen --frames 1 --seed 1 --data-dir $data"
touchable="$game --offscreen --exit-at-start-screen --seed 1 --data-dir $data"
authored_frames=$((3 * 16 + 4))
run=$touchable # what the header promises: start to a touchable start screen

# Every run starts from the same saved player, so each one does the same work.
$run >/dev/null 2>&1
hyperfine --warmup 2 --runs "${RUNS:-10}" --export-json "$data/startup.json" "$run" "$floor" >/dev/null
peak() { /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F: '/Maximum resident set size/ {gsub(/ /,"",$2); print $2}'; }
game_kib=$(peak $run)
floor_kib=$(peak "$floor")
python3 - "$data/startup.json" "$game_kib" "$floor_kib" <<'PY'
import json, sys
game, floor = json.load(open(sys.argv[1]))["results"]
gk, fk = int(sys.argv[2]), int(sys.argv[3])
print(f"start-up to a touchable start screen: {game['median']*1000:.0f} ms median "
      f"(mean {game['mean']*1000:.0f}, min {game['min']*1000:.0f})")
print(f"bare SDL + GL first frame (floor):    {floor['median']*1000:.0f} ms median "
      f"(mean {floor['mean']*1000:.0f}, min {floor['min']*1000:.0f})")
print(f"ratio: {game['median'] / floor['median']:.2f} × (goal 1.3 ×)")
print(f"peak memory: {gk/1024:.1f} MiB, floor {fk/1024:.1f} MiB (goal 100 MiB)")
PY
