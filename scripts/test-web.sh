#!/usr/bin/env bash
# The browser test: builds the web page, serves it on a free loopback port, and lets Debian's
# headless Chromium play it (tests/web/browser_test.mjs). Where the web build cannot be made
# (no emscripten to be had), says so and skips.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"
if ! bash scripts/build-web.sh >build/web-build.log 2>&1; then
  if ! command -v emcc >/dev/null 2>&1; then
    echo "web: skipped: emscripten cannot be installed here, so the web build cannot be made"
    exit 0
  fi
  tail -40 build/web-build.log
  echo "web: the web build failed (log: build/web-build.log)"
  exit 1
fi
# The toolchain's calls first: by-value arguments must arrive intact (tests/web/ByValueCalls.cpp).
node build/web/tests/web_by_value_calls.js
# The test's one npm package (puppeteer-core drives the system's Chromium; it downloads no browser).
test_dir=build/web-test
mkdir -p "$test_dir"
cp tests/web/package.json tests/web/*.mjs "$test_dir/"
if ! command -v npm >/dev/null 2>&1; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends npm >/dev/null
fi
if [ ! -d "$test_dir/node_modules/puppeteer-core" ]; then
  (cd "$test_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --loglevel=error)
fi
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/bin >"$test_dir/server.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/hallpass.html')" 2>/dev/null && break
  sleep 0.1
done
node "$test_dir/browser_test.mjs" "http://127.0.0.1:$port" build/web/screenshots "$test_dir/profile"
