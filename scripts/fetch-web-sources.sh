#!/usr/bin/env bash
# Fetches Debian's own source packages of the libraries the web build compiles for WebAssembly
# (SDL2, Bullet, Dear ImGui) into build/web-deps/src, through a private apt configuration that
# enables the source lists. The system's apt set-up is left untouched.
#   scripts/fetch-web-sources.sh [DEST]     (default: build/web-deps)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dest=${1:-$here/build/web-deps}
apt_dir=$dest/apt
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$dest/src"

# The system's deb entries, turned into deb-src entries of our own.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  sed -e 's/^Types:.*/Types: deb-src/' "$f" > "$apt_dir/sources.list.d/$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
  sed -n -e 's/^deb /deb-src /p' /etc/apt/sources.list > "$apt_dir/sources.list.d/system.list"
fi
cat > "$apt_dir/apt.conf" <<CONF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$apt_dir/sources.list.d";
Dir::State::Lists "$apt_dir/lists";
Dir::Cache "$apt_dir/cache";
CONF
export APT_CONFIG=$apt_dir/apt.conf

cd "$dest/src"
have() { compgen -G "$1" >/dev/null; }
if ! have 'libsdl2-*/' || ! have 'bullet*/' || ! have 'imgui-*/'; then
  apt-get update -qq
  apt-get source --download-only -qq libsdl2 bullet imgui
  for dsc in *.dsc; do
    dpkg-source --no-check -x "$dsc" >/dev/null 2>&1 || dpkg-source -x "$dsc"
  done
fi
ls -d "$dest"/src/*/
