#!/usr/bin/env bash
# Contact sheets of every room, drawn offscreen with the bot playing: the
# start view of each room (rooms_start.png) and a frame early in its first
# steal (rooms_steal.png), one room per tile. Each room plays the first level
# of the built-in list that takes place in it, given to the game as the only
# entry of a remote level list.
#
#   scripts/room-shots.sh [OUTPUT_FOLDER] [HALLPASS]
#
# OUTPUT_FOLDER defaults to build/room-shots, HALLPASS to build/debug/bin/hallpass.
# Needs python3 and ImageMagick's montage.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:-$here/build/room-shots}
game=${2:-$here/build/debug/bin/hallpass}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rooms="Classroom Toilet Corridor Principle LockerRoom Gym ParkingLot"
for room in $rooms; do
    # The remote level list: the room's first built-in level, alone.
    python3 - "$here/content/Config/level_content_data.json" "$room" "$work/$room.json" <<'PY'
import json, sys
levels, room, target = sys.argv[1:]
first = next(e for e in json.load(open(levels)) if e["room_type"] == room)
json.dump({"level_content_data": json.dumps([first])}, open(target, "w"))
PY
    mkdir -p "$work/data-$room"
    # Frame 12: the start screen shows the room, before the bot touches it.
    "$game" --offscreen --autoplay --levels 1 --seed 1 --env Development \
        --remote-config "$work/$room.json" --data-dir "$work/data-$room" \
        --screenshot "12:$out/start_$room.png" --steal-screenshot "$out/steal_$room.png" \
        --log "$out/$room.log" >/dev/null 2>&1 || {
        echo "room-shots: the run in the $room failed; see $out/$room.log" >&2
        exit 1
    }
done

sheet() { # NAME PREFIX
    local files=()
    for room in $rooms; do files+=("-label" "$room" "$out/$2_$room.png"); done
    montage "${files[@]}" -tile 4x2 -geometry 270x480+6+6 -font DejaVu-Sans -pointsize 18 -background '#20242C' -fill white \
        "$out/$1.png"
}
sheet rooms_start start
sheet rooms_steal steal
echo "room-shots: $out/rooms_start.png and $out/rooms_steal.png"
