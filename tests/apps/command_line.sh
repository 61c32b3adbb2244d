#!/usr/bin/env bash
# The command line as a player meets it: --version, -h, and --log-level, which keeps lines
# below its level off standard error while the --log file keeps every line.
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
echo "command line: 5 passed, 0 failed"
