#!/usr/bin/env bash
# Contact sheets of the seven rooms: the start view of each (rooms_start.png)
# and a frame in the middle of its first steal (rooms_steal.png). The level
# checker plays, offscreen, the first level of the built-in list that takes
# place in each room, given to the game as a remote level list of seven.
#
#   scripts/room-shots.sh [OUTPUT_FOLDER] [HALLPASS]
#
# The sheets land in OUTPUT_FOLDER/level-check/ (default build/room-shots);
# HALLPASS defaults to build/debug/bin/hallpass. Needs python3 and ImageMagick.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:-$here/build/room-shots}
game=$(realpath "${2:-$here/build/debug/bin/hallpass}")
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$here/content/Config/level_content_data.json" "$work/remote.json" <<'PY'
import json, sys
levels, target = sys.argv[1:]
rooms = ["Classroom", "Toilet", "Corridor", "Principle", "LockerRoom", "Gym", "ParkingLot"]
entries = json.load(open(levels))
first = [next(e for e in entries if e["room_type"] == room) for room in rooms]
json.dump({"level_content_data": json.dumps(first)}, open(target, "w"))
PY
cd "$out"
"$game" --check-levels --offscreen --seed 1 --env Development --remote-config "$work/remote.json" \
    --data-dir "$work/data" --log "$out/room-shots.log" 2>/dev/null
