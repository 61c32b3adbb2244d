#!/usr/bin/env bash
# CPU of the game while nobody looks at it: a real window under Xvfb, playing, then hidden
# (unmapped, as a minimised window is) then shown again but out of focus, then focused again;
# each measured over 10 s from /proc (user + system time). Goal: under 5 % of a core.
#   bench/idle_cpu.sh [path/to/hallpass]     (default: build/release/bin/hallpass)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
game=${1:-$here/build/release/bin/hallpass}
[ -x "$game" ] || { echo "no game binary at $game" >&2; exit 2; }
for tool in Xvfb xdotool; do command -v $tool >/dev/null || { echo "$tool is missing (apt-get install xvfb xdotool)" >&2; exit 2; }; done
work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1366x768x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $game_pid $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
game_pid=
sleep 1
export DISPLAY=$display SDL_AUDIODRIVER=dummy
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
measure() { # label seconds
  local before after
  before=$(ticks "$game_pid"); sleep "$2"; after=$(ticks "$game_pid")
  awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$2" -v l="$1" \
    'BEGIN { printf "%-26s %5.1f %% of a core\n", l, 100 * t / hz / s }'
}
"$game" --data-dir "$work/data" --seed 1 --autoplay >"$work/log.txt" 2>&1 &
game_pid=$!
for _ in $(seq 50); do
  window=$(xdotool search --pid "$game_pid" 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { echo "no game window appeared"; cat "$work/log.txt"; exit 1; }
sleep 3
measure "playing, in view:" 5
xdotool windowunmap "$window"
sleep 1
measure "hidden (minimised):" 10
xdotool windowmap "$window"
sleep 1
# Shown again, the window has not got the focus back (no window manager hands it back here):
# the game stays paused until it has.
measure "shown, out of focus:" 10
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 1
measure "focused again, playing:" 5
grep -E "Paused|Resumed" "$work/log.txt" | sed 's/^/  log: /' | head -8
