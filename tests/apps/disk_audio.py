#!/usr/bin/env python3
"""The game's mix as SDL's disk audio driver writes it, measured with sox.

An offscreen run has sound once the music plays; a run whose player switches
music and sound off in the settings popup (through the touch path) is silent
from then on; a run of one frame ends before the device is opened.

The disk device writes in real time while frames run as fast as they can, so
the checks are placed by the clock and the file's length, never by frame
numbers: each run waits for a log line, notes how much sound the device has
written by then, lets it write more, and stops the game with SIGTERM (which
the game treats as closing the window).

    disk_audio.py HALLPASS OUT_DIR SWITCHES_OFF_SCRIPT
"""
import os
import shutil
import signal
import subprocess
import sys
import time

BYTES_PER_SECOND = 48000 * 2 * 4  # 48 kHz, stereo, 32-bit float
SETTLE = 0.3   # the device's buffers and the mixer's command queue
MEASURE = 1.0  # seconds of sound measured after the mark
TIMEOUT = 90   # seconds a run may take to reach its mark

game, out, script = sys.argv[1:4]
if shutil.which("sox") is None:
    print("sox is not installed (apt-get install sox)")
    sys.exit(77)
shutil.rmtree(out, ignore_errors=True)
os.makedirs(out)
env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="disk")


def paths(name):
    return os.path.join(out, name + ".raw"), os.path.join(out, name + ".log")


def command(name, *extra):
    raw, log = paths(name)
    return [game, "--offscreen", "--seed", "1", "--data-dir", os.path.join(out, name + "-data"),
            "--log", log, *extra], dict(env, SDL_DISKAUDIOFILE=raw)


def size(path):
    return os.path.getsize(path) if os.path.exists(path) else 0


def wait_for(predicate, what, process):
    deadline = time.monotonic() + TIMEOUT
    while not predicate():
        if process.poll() is not None:
            sys.exit(f"the game ended (status {process.returncode}) before {what}")
        if time.monotonic() > deadline:
            process.kill()
            sys.exit(f"no {what} within {TIMEOUT} s")
        time.sleep(0.05)


def run_until(name, mark, *extra):
    """Runs until the log holds `mark`, then returns the device's bytes past the settle time and after."""
    argv, run_env = command(name, *extra)
    raw, log = paths(name)
    process = subprocess.Popen(argv, env=run_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for(lambda: os.path.exists(log) and mark in open(log, errors="replace").read(), f'"{mark}" in the log',
             process)
    marked = size(raw)
    wait_for(lambda: size(raw) >= marked + (SETTLE + MEASURE) * BYTES_PER_SECOND, "sound written after the mark",
             process)
    process.send_signal(signal.SIGTERM)
    if process.wait(timeout=TIMEOUT) != 0:
        sys.exit(f"{name}: the game ended with status {process.returncode} after SIGTERM")
    start = (marked + int(SETTLE * BYTES_PER_SECOND)) // 8 * 8  # a whole stereo frame
    return raw, start


def rms(raw, start_byte):
    result = subprocess.run(["sox", "-t", "raw", "-r", "48000", "-e", "floating-point", "-b", "32", "-c", "2", raw,
                             "-n", "trim", f"{start_byte // 8}s", f"{int(MEASURE * 48000)}s", "stat"],
                            capture_output=True, text=True)
    for line in result.stderr.splitlines():
        if line.startswith("RMS") and "amplitude" in line:
            return float(line.split()[-1])
    sys.exit(f"sox printed no RMS amplitude for {raw}:\n{result.stderr}")


playing_raw, playing_start = run_until("playing", "audio loaded Chinese")
off_raw, off_start = run_until("switched_off", "sound settings: music off, effects off", "--input", script)
if "Audio: device open (disk" not in open(paths("playing")[1]).read():
    sys.exit("the disk driver did not open")

# The first frame is drawn before the sound device opens: a run of one frame never opens it.
argv, run_env = command("first_frame", "--frames", "1")
subprocess.run(argv, env=run_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=TIMEOUT, check=True)
if "Audio: device open" in open(paths("first_frame")[1]).read():
    sys.exit("a one-frame run opened the sound device")

playing = rms(playing_raw, playing_start)
off = rms(off_raw, off_start)
print(f"RMS while the music plays: {playing}; after music and sound are switched off: {off}")
if playing <= 0.02:
    sys.exit(f"no sound while playing (RMS {playing})")
if off != 0.0:
    sys.exit(f"sound after the switches went off (RMS {off})")
