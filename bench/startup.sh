#!/usr/bin/env bash
# Start-up of the whole game process, offscreen: from the process start to the
# first frame in which the start screen takes touches (the classroom loaded and
# drawn), and the peak memory of that run.
#
#   bench/startup.sh [path/to/hallpass]     (default: build/release/bin/hallpass)
#
# Uses hyperfine for the time (10 runs after 2 warm-ups) and /usr/bin/time -v for
# the peak resident memory. Goals on this machine: under 0.3 s and under 120 MiB.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
game=${1:-$here/build/release/bin/hallpass}
[ -x "$game" ] || { echo "no game binary at $game; build it: cmake --preset release && cmake --build build/release" >&2; exit 2; }
command -v hyperfine >/dev/null || { echo "hyperfine is missing (apt-get install hyperfine)" >&2; exit 2; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
run="$game --offscreen --exit-at-start-screen --seed 1 --data-dir $data"

# Every run starts from the same saved player, so each one does the same work.
$run >/dev/null 2>&1
hyperfine --warmup 2 --runs 10 --export-json "$data/startup.json" "$run" >/dev/null
mean=$(python3 -c "import json,sys; r=json.load(open(sys.argv[1]))['results'][0]; print(f\"{r['mean']*1000:.0f} ms mean, {r['median']*1000:.0f} ms median, min {r['min']*1000:.0f} ms\")" "$data/startup.json")
peak=$(/usr/bin/time -v $run 2>&1 >/dev/null | awk -F: '/Maximum resident set size/ {gsub(/ /,"",$2); printf "%.1f MiB", $2/1024}')
echo "start-up to a touchable start screen: $mean"
echo "peak memory: $peak"
