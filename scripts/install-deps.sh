#!/usr/bin/env bash
# Installs the Debian packages of deps/debian-packages.txt that are missing, from the sections
# named on the command line (play, test, fuzz, web; none: play, test and fuzz).
# Uses sudo when not root. Does nothing when everything is present.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
sections=("$@")
[ ${#sections[@]} -gt 0 ] || sections=(play test fuzz)
mapfile -t wanted < <(awk -v want=" ${sections[*]} " '
  /^\[[a-z]+\]/ { section = substr($0, 2, index($0, "]") - 2); next }
  { sub(/#.*/, ""); gsub(/[[:space:]]+/, "") }
  $0 != "" && index(want, " " section " ") { print }' "$here/deps/debian-packages.txt")
missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! $sudo apt-get install -y --no-install-recommends "${missing[@]}"; then
  $sudo apt-get update
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
