#!/usr/bin/env bash
# Builds the game's web page (build/web/bin/hallpass.html with its .js, .wasm and .data) and the
# toolchain check tests/web/ByValueCalls.cpp (build/web/tests, run with node) with
# Debian's emscripten: installs the web packages when missing, builds the libraries from Debian's
# source packages once (scripts/build-web-deps.sh), then the `web` preset. Nothing is downloaded
# at build time but Debian's packages.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"
bash scripts/install-deps.sh web
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
bash scripts/build-web-deps.sh
cmake --preset web >/dev/null
cmake --build build/web -j"${WEB_JOBS:-$(nproc)}" --target hallpass web_by_value_calls
