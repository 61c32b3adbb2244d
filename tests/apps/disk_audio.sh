#!/usr/bin/env bash
# The game's mix as SDL's disk audio driver writes it, measured with sox: an
# offscreen run has sound once the music plays; a run whose player switches
# music and sound off in the settings popup (through the touch path) is silent
# from then on; a run of one frame ends before the device is opened.
#   disk_audio.sh HALLPASS OUT_DIR SWITCHES_OFF_SCRIPT
set -euo pipefail
game=$1 out=$2 script=$3
command -v sox >/dev/null || { echo "sox is not installed (apt-get install sox)"; exit 77; }
rm -rf "$out" && mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk
run() { # name, then extra options
    local name=$1; shift
    SDL_DISKAUDIOFILE="$out/$name.raw" "$game" --offscreen --frames 200 --seed 1 --data-dir "$out/$name-data" \
        --log "$out/$name.log" "$@" >/dev/null 2>&1
}
# RMS amplitude of the mix over the last second but a quarter of the file: the
# device runs in real time, the frames may run slower (a loaded machine), so only
# the end of a run is sure to come after everything its script did.
rms() {
    local seconds
    seconds=$(python3 -c "import os,sys; print(os.path.getsize(sys.argv[1]) / (48000 * 8))" "$1")
    sox -t raw -r 48000 -e floating-point -b 32 -c 2 "$1" -n trim "$(python3 -c "print(max(0, $seconds - 1.25))")" 1 \
        stat 2>&1 | awk '/^RMS +amplitude/ {print $3}'
}

run playing
run switched_off --input "$script"
grep -q "Audio: device open (disk" "$out/playing.log" || { echo "the disk driver did not open:"; grep Audio "$out/playing.log"; exit 1; }
# The first frame is drawn before the sound device opens: a run of one frame never opens it.
run first_frame --frames 1
if grep -q "Audio: device open" "$out/first_frame.log"; then echo "a one-frame run opened the sound device"; exit 1; fi
playing=$(rms "$out/playing.raw")
off=$(rms "$out/switched_off.raw")
echo "RMS while the music plays: $playing; after music and sound are switched off: $off"
python3 - "$playing" "$off" <<'PY'
import sys
playing, off = float(sys.argv[1]), float(sys.argv[2])
assert playing > 0.02, f"no sound while playing (RMS {playing})"
assert off == 0.0, f"sound after the switches went off (RMS {off})"
PY
