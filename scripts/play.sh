#!/usr/bin/env bash
# Installs what is missing, builds the game (release) and starts it.
# Arguments are passed to the game, e.g. scripts/play.sh --fullscreen
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"
bash scripts/install-deps.sh play
# A player needs the game only: no test or benchmark libraries.
cmake --preset release -DHALLPASS_BUILD_TESTS=OFF -DHALLPASS_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target hallpass -j"$(nproc)"
exec build/release/bin/hallpass "$@"
