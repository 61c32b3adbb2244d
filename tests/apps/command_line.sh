#!/usr/bin/env bash
# The command line as a player meets it: --version, -h, --log-level (lines below its level stay
# off standard error while the --log file keeps every line), and a start where there is no
# display (no DISPLAY and no Wayland socket, or only SDL's dummy driver): one line saying so,
# a short demonstration by the bot with a line per won level, a hint, and exit status 0;
# and content that cannot be played, refused before the first frame.
#   command_line.sh HALLPASS WORKDIR VERSION
set -euo pipefail
game=$1 work=$2 version=$3
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }

[ "$("$game" --version)" = "hallpass $version" ] || fail "--version printed '$("$game" --version)'"
"$game" -h | grep -q -- '--log-level' || fail "-h does not list the options"

"$game" --headless --frames 40 --seed 1 --data-dir "$work/data" --log "$work/all.log" --log-level warning \
  2>"$work/stderr.txt"
grep -q ' info ' "$work/all.log" || fail "the log file lost its information lines"
if grep -q ' info ' "$work/stderr.txt"; then fail "information lines reached standard error"; fi
"$game" --log-level loud 2>"$work/bad.txt" && fail "a bad level was accepted"
grep -q -- "--log-level expects info, warning or error" "$work/bad.txt" || fail "bad level message: $(cat "$work/bad.txt")"
for how in "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER" "env SDL_VIDEODRIVER=dummy"; do
  HOME=$work/home timeout 120 $how "$game" --seed 1 >"$work/demo.txt" 2>&1 || fail "$how: the demonstration failed: $(tail -5 "$work/demo.txt")"
  grep -q "no display to open a window on" "$work/demo.txt" || fail "$how: no line says there is no display"
  [ "$(grep -c '^  Level [0-9]* won: room ' "$work/demo.txt")" = 3 ] || fail "$how: not three won levels: $(cat "$work/demo.txt")"
  grep -q -- "--offscreen" "$work/demo.txt" || fail "$how: no hint on drawing offscreen"
  if grep -q "XDG_RUNTIME_DIR" "$work/demo.txt"; then fail "$how: SDL's start-up noise reached the player"; fi
  [ ! -e "$work/home/.local/share/HallPassHeist/PlayerProgress_Local.dat" ] || fail "$how: the demonstration played the player's own save"
done
# Content that cannot be played refuses the start before any frame, with one line and exit
# status 1: headless runs check it first, drawn ones while their window and context are made.
mkdir -p "$work/no-content"
for how in --headless --offscreen; do
  status=0 shot=()
  [ "$how" = --offscreen ] && shot=(--screenshot "1:$work/shot$how.png")
  HALLPASS_CONTENT_DIR=$work/no-content SDL_VIDEODRIVER=offscreen "$game" $how --frames 3 --seed 1 \
    --data-dir "$work/data$how" "${shot[@]}" >"$work/refused.txt" 2>&1 || status=$?
  [ "$status" = 1 ] || fail "$how: missing content gave exit status $status"
  grep -q 'hallpass: content: "Rooms/classroom" is missing from' "$work/refused.txt" ||
    fail "$how: no line names the missing content: $(cat "$work/refused.txt")"
  [ ! -e "$work/shot$how.png" ] || fail "$how: a frame was drawn before the refusal"
done
echo "command line: 9 passed, 0 failed"
