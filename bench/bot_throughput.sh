#!/usr/bin/env bash
# Headless bot throughput: levels per second and frames per second of
#   hallpass --headless --autoplay --levels 42 --seed 1
# for this build and, when given, a baseline build (e.g. the previous commit
# built in a second folder), timed by hyperfine in the same run so that both
# see the same machine.
#
#   bench/bot_throughput.sh [path/to/hallpass] [path/to/baseline/hallpass]
#     (default: build/release/bin/hallpass, no baseline)
#
# A baseline of the previous commit:
#   git worktree add --detach /tmp/base HEAD~1 && (cd /tmp/base && cmake --preset release &&
#   cmake --build build/release --target hallpass)
#   bench/bot_throughput.sh build/release/bin/hallpass /tmp/base/build/release/bin/hallpass
#
# Levels are the won levels of the run's log; frames are the frame number of its
# last line (every log line starts with the frame it was written in).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
game=${1:-$here/build/release/bin/hallpass}
base=${2:-}
runs=${RUNS:-10}
command -v hyperfine >/dev/null || { echo "hyperfine is missing (apt-get install hyperfine)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

names=(this)
bins=("$game")
if [ -n "$base" ]; then
  names+=(baseline)
  bins+=("$base")
fi
commands=()
for i in "${!bins[@]}"; do
  [ -x "${bins[$i]}" ] || { echo "no game binary at ${bins[$i]}" >&2; exit 2; }
  # One counted run first: the log gives the levels and frames each timed run plays.
  "${bins[$i]}" --headless --autoplay --levels 42 --seed 1 --data-dir "$work/data-$i" --log "$work/log-$i.txt" \
    >/dev/null 2>&1
  commands+=("rm -rf $work/run-$i && ${bins[$i]} --headless --autoplay --levels 42 --seed 1 --data-dir $work/run-$i")
done
hyperfine --warmup 1 --runs "$runs" --export-json "$work/times.json" "${commands[@]}" >/dev/null
python3 - "$work" "${names[@]}" <<'PY'
import json, re, sys
work, names = sys.argv[1], sys.argv[2:]
results = json.load(open(f"{work}/times.json"))["results"]
rates = []
for i, (name, r) in enumerate(zip(names, results)):
    lines = open(f"{work}/log-{i}.txt").read().splitlines()
    won = sum(1 for l in lines if " won: " in l)
    frames = max(int(m.group(1)) for l in lines if (m := re.match(r"^(\d+) ", l)))
    mean = r["mean"]
    rates.append(won / mean)
    print(f"{name:9s} {mean:6.2f} s ± {r['stddev']:.2f} for {won} levels, {frames} frames: "
          f"{won / mean:6.1f} levels/s, {frames / mean:8.0f} frames/s")
if len(rates) == 2:
    print(f"speed-up: {rates[0] / rates[1]:.2f} ×")
PY
