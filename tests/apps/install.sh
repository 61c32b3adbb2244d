#!/usr/bin/env bash
# `cmake --install` lays out a standard tree, and the installed game finds its content there.
#   install.sh BUILD_DIR WORKDIR
set -euo pipefail
build=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
cmake --install "$build" --prefix "$work/prefix" >/dev/null
cd "$work/prefix"
for f in bin/hallpass share/hallpass/content/Config/config.json share/hallpass/content/Rooms/classroom.json \
  share/applications/hallpass.desktop share/icons/hicolor/256x256/apps/hallpass.png; do
  [ -f "$f" ] || fail "$f is missing"
done
stray=$(find . -name 'CMakeLists.txt' -o -name '*.cmake' -o -name '*.cpp' -o -name '*.h' -o -name '*.a' | head -5)
[ -z "$stray" ] || fail "build files installed: $stray"
find . -type f | sort
env -u HALLPASS_CONTENT_DIR HOME="$work/home" bin/hallpass --headless --frames 30 --seed 1 >"$work/run.txt" 2>&1 \
  || fail "the installed game did not run: $(tail -5 "$work/run.txt")"
grep -q "Local Config Loaded" "$work/run.txt" || fail "the installed game did not load its content"
if grep -q ' error ' "$work/run.txt"; then fail "errors: $(grep ' error ' "$work/run.txt" | head -3)"; fi
echo "install: 4 passed, 0 failed"
