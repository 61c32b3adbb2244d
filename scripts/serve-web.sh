#!/usr/bin/env bash
# Builds the web page if needed and serves it on the loopback address, for a browser on this
# machine:  scripts/serve-web.sh [PORT]   (default 8080), then open
#   http://127.0.0.1:PORT/hallpass.html   (options as address parameters: ?seed=7&autoplay&levels=1)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
port=${1:-8080}
bash "$here/scripts/build-web.sh"
echo "Serving http://127.0.0.1:$port/hallpass.html (Ctrl+C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$here/build/web/bin"
