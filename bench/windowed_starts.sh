#!/usr/bin/env bash
# Windowed starts under Xvfb: the game opens its window on the X display, draws
# a few frames and quits, COUNT times (default 300), one after the other. A
# start counts when the process exits with status 0 and its log has no error
# line; the failures' logs are kept and named at the end.
#
#   bench/windowed_starts.sh [path/to/hallpass] [COUNT]   (default: build/release/bin/hallpass, 300)
#
# Without a DISPLAY it runs itself under `xvfb-run -a` (apt-get install xvfb xauth).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
game=${1:-$here/build/release/bin/hallpass}
count=${2:-300}
[ -x "$game" ] || { echo "no game binary at $game; build it: cmake --preset release && cmake --build build/release" >&2; exit 2; }
if [ -z "${DISPLAY:-}" ]; then
    command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (apt-get install xvfb xauth)" >&2; exit 2; }
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$game" "$count"
fi
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy SDL_VIDEO_X11_XRANDR=0
work=$(mktemp -d)
data=$work/data
mkdir -p "$data"
ok=0
failed=()
for ((i = 1; i <= count; i++)); do
    log=$work/start$i.log
    if "$game" --frames 5 --seed "$i" --data-dir "$data" >"$log" 2>&1 && ! grep -qi "error" "$log"; then
        ok=$((ok + 1))
        rm -f "$log"
    else
        failed+=("$log")
    fi
done
echo "windowed starts under Xvfb: $ok of $count succeeded"
if [ ${#failed[@]} -gt 0 ]; then
    echo "failed runs' logs: ${failed[*]}"
    exit 1
fi
rm -rf "$work"
