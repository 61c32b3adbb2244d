#!/usr/bin/env bash
# Start-up of the whole game process, offscreen, beside its floor: a bare SDL +
# GL program that opens the same window and presents one cleared frame
# (bench_startup_floor), timed in the same hyperfine run.
#   1. The first drawn frame: from the process start to the loading screen
#      shown and the process gone (--frames 1), and the peak memory of that run.
#      Goals: at most 1.3 × the floor's time, at most 100 MiB.
#   2. The first frame in which the start screen takes touches
#      (--exit-at-start-screen), its peak memory, and how much of it is not the
#      authored animations: the loading bar's three steps (each runs until more
#      than 0.5 s have passed: 16 frames at 30 a second) and the transition
#      overlay's fade-in (0.12 s, 4 frames). Goal: at most 0.1 s beyond them.
#
#   bench/startup.sh [path/to/hallpass] [path/to/bench_startup_floor]
#     (default: build/release/bin/hallpass, build/release/bench/bench_startup_floor)
#
# hyperfine times the runs (RUNS, default 10, after 2 warm-ups), /usr/bin/time -v
# gives each one's peak resident memory. The machine may be shared: rerun when loaded.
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

# Every run starts from the same saved player, so each one does the same work.
$touchable >/dev/null 2>&1
runs=${RUNS:-10}
hyperfine --warmup 2 --runs "$runs" --export-json "$data/first.json" "$first" "$floor" >/dev/null
hyperfine --warmup 1 --runs "$runs" --export-json "$data/touchable.json" "$touchable" >/dev/null
peak() { /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F: '/Maximum resident set size/ {gsub(/ /,"",$2); print $2}'; }
python3 - "$data/first.json" "$data/touchable.json" "$(peak $first)" "$(peak "$floor")" "$(peak $touchable)" \
    "$authored_frames" <<'PY'
import json, sys
game, floor = json.load(open(sys.argv[1]))["results"]
touch = json.load(open(sys.argv[2]))["results"][0]
first_kib, floor_kib, touch_kib, frames = (int(a) for a in sys.argv[3:7])
ms = lambda r: f"{r['median']*1000:.0f} ms median (mean {r['mean']*1000:.0f}, min {r['min']*1000:.0f})"
print(f"first drawn frame (loading screen): {ms(game)}, peak {first_kib/1024:.1f} MiB (goal 100 MiB)")
print(f"bare SDL + GL first frame (floor):  {ms(floor)}, peak {floor_kib/1024:.1f} MiB")
print(f"ratio: {game['median'] / floor['median']:.2f} × (goal 1.3 ×)")
authored = frames / 30.0
extra = touch["median"] - game["median"] - authored
print(f"start screen takes touches: {ms(touch)}, peak {touch_kib/1024:.1f} MiB; after the first frame "
      f"{(touch['median'] - game['median'])*1000:.0f} ms = authored {authored*1000:.0f} ms "
      f"({frames} frames) + {extra*1000:.0f} ms (goal at most 100 ms)")
PY
