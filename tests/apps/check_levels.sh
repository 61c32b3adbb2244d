#!/usr/bin/env bash
# The level checker on small level lists given as remote configuration: a list
# it wins ends with status 0 and a full table; a list with a level that offers
# nothing to steal is reported, row by row, with status 1 (and the levels after
# it are still played). Every run, a refused one too, leaves no fresh player
# folder behind in the temporary folder.
set -euo pipefail
game=$1
work=$2
rm -rf "$work"
mkdir -p "$work/tmp"
export TMPDIR="$work/tmp"
list() { # remote configuration holding the level list $1
  printf '{"level_content_data": %s}\n' "$(printf '%s' "$1" | python3 -c 'import json,sys; print(json.dumps(sys.stdin.read()))')"
}
run() { # name, level list; prints the table, sets $status
  list "$2" >"$work/$1.json"
  status=0
  (cd "$work" && "$game" --check-levels --env Development --remote-config "$work/$1.json" --seed 1 \
    >"$work/$1.out" 2>"$work/$1.log") || status=$?
  cat "$work/$1.out"
}
expect() { # file, text
  grep -qF -- "$2" "$1" || { echo "missing from the table: $2"; exit 1; }
}

run winnable '[{"level": 1, "room_type": "Classroom", "items": [{"item_type": "EarthGlobe", "index": 1}, {"item_type": "Laptop", "index": 2}]},
  {"level": 2, "room_type": "Classroom", "items": [{"item_type": "Trophy", "index": 2}, {"item_type": "FamilyPhoto", "index": 2}, {"item_type": "WallClock", "index": 1}]}]'
[ "$status" = 0 ] || { echo "a winnable list ended with status $status"; exit 1; }
expect "$work/winnable.out" "2 levels: 2 won, 0 not won"
expect "$work/winnable.out" "3/3"

run unwinnable '[{"level": 1, "room_type": "Classroom", "items": [{"item_type": "TrafficCone", "index": 1}]},
  {"level": 2, "room_type": "Classroom", "items": [{"item_type": "EarthGlobe", "index": 2}]}]'
[ "$status" = 1 ] || { echo "a list with an unwinnable level ended with status $status"; exit 1; }
expect "$work/unwinnable.out" "not won: nothing to steal"
expect "$work/unwinnable.out" "2 levels: 1 won, 1 not won"
status=0
"$game" --check-levels --input "$work/missing-script" >/dev/null 2>&1 || status=$?
[ "$status" != 0 ] || { echo "a check with a missing input script started"; exit 1; }
left=$(ls -A "$TMPDIR")
[ -z "$left" ] || { echo "fresh player folders left behind: $left"; exit 1; }
echo "the checker wins what can be won and reports what cannot"
