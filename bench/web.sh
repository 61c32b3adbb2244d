#!/usr/bin/env bash
# The web build beside the desktop one: the size of the page's download (wasm + data + js +
# html, each gzip -9 as a server would send it) and the time from page load to the first frame
# in which the start screen takes touches, in Debian's headless Chromium (software WebGL 2),
# next to the desktop's offscreen start-up (bench/startup.sh) measured in the same run.
#   bench/web.sh [RUNS]   (default 5 page loads)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"
runs=${1:-5}
bash scripts/build-web.sh >/dev/null
bin=build/web/bin
total=0
for f in hallpass.wasm hallpass.data hallpass.js hallpass.html; do
  raw=$(stat -c %s "$bin/$f")
  gz=$(gzip -9 -c "$bin/$f" | wc -c)
  total=$((total + gz))
  printf 'web: %-14s %8.1f KiB, %8.1f KiB compressed\n' "$f" "$(echo "$raw/1024" | bc -l)" "$(echo "$gz/1024" | bc -l)"
done
printf 'web: download in all  %8.1f KiB compressed\n' "$(echo "$total/1024" | bc -l)"

test_dir=build/web-test
mkdir -p "$test_dir"
cp tests/web/package.json tests/web/*.mjs "$test_dir/"
[ -d "$test_dir/node_modules/puppeteer-core" ] || (cd "$test_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --loglevel=error)
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$bin" >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
sleep 0.5
node "$test_dir/startup.mjs" "http://127.0.0.1:$port" "$test_dir/bench-profile" "$runs"

if [ -x build/release/bin/hallpass ]; then
  echo "desktop (offscreen), same machine, same run:"
  bash bench/startup.sh build/release/bin/hallpass
else
  echo "desktop: build the release preset for the side-by-side figure (cmake --preset release && cmake --build build/release)"
fi
