#!/usr/bin/env bash
# Builds the libraries of the web build for WebAssembly, from Debian's own source packages and
# with Debian's emscripten, with nothing downloaded at build time (no emscripten ports):
#   SDL2 (its emscripten back end), Bullet (collision, dynamics, linear math), Dear ImGui
#   (core and the OpenGL 3 / WebGL 2 back end). Header-only libraries (glm, nlohmann-json, stb)
#   come from the system's packages through a folder of links, so the system's own headers
#   never mix with emscripten's.
# Result: build/web-deps/prefix (include/, lib/), which the `web` CMake preset uses.
#   scripts/build-web-deps.sh [DEST]     (default: build/web-deps)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dest=${1:-$here/build/web-deps}
prefix=$dest/prefix
jobs=${WEB_JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export CCACHE_DISABLE=1 # emcc output depends on its cache folder, which ccache does not see

stamp=$prefix/.built-1
if [ -f "$stamp" ]; then
  exit 0
fi
bash "$here/scripts/fetch-web-sources.sh" "$dest" >/dev/null
src=$dest/src
sdl_src=$(echo "$src"/libsdl2-*/)
bullet_src=$(echo "$src"/bullet-*/)
imgui_src=$(echo "$src"/imgui-*/)

echo "web deps: SDL2"
emcmake cmake -S "$sdl_src" -B "$dest/sdl2-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$dest/sdl2-build" -j"$jobs" >/dev/null
cmake --install "$dest/sdl2-build" >/dev/null

echo "web deps: Bullet"
emcmake cmake -S "$bullet_src" -B "$dest/bullet-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
  -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DUSE_GLUT=OFF \
  -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$dest/bullet-build" -j"$jobs" --target BulletDynamics BulletCollision LinearMath >/dev/null
mkdir -p "$prefix/lib" "$prefix/include/bullet"
cp "$dest"/bullet-build/src/BulletDynamics/libBulletDynamics.a "$dest"/bullet-build/src/BulletCollision/libBulletCollision.a \
  "$dest"/bullet-build/src/LinearMath/libLinearMath.a "$prefix/lib/"
(cd "$bullet_src/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)

echo "web deps: Dear ImGui"
imgui_build=$dest/imgui-build
mkdir -p "$imgui_build" "$prefix/include/imgui/backends"
objs=()
for f in imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp backends/imgui_impl_opengl3.cpp; do
  o=$imgui_build/$(basename "$f" .cpp).o
  em++ -O2 -std=c++17 -DIMGUI_IMPL_OPENGL_ES3 -I"$imgui_src" -c "$imgui_src/$f" -o "$o"
  objs+=("$o")
done
rm -f "$prefix/lib/libimgui.a"
emar rcs "$prefix/lib/libimgui.a" "${objs[@]}"
cp "$imgui_src"/imgui.h "$imgui_src"/imconfig.h "$imgui_src"/imgui_internal.h "$imgui_src"/imstb_*.h "$prefix/include/imgui/"
cp "$imgui_src"/backends/imgui_impl_opengl3.h "$imgui_src"/backends/imgui_impl_opengl3_loader.h "$prefix/include/imgui/backends/" 2>/dev/null || \
  cp "$imgui_src"/backends/imgui_impl_opengl3.h "$prefix/include/imgui/backends/"

echo "web deps: header-only libraries"
mkdir -p "$prefix/include"
ln -sfn /usr/include/glm "$prefix/include/glm"
ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"
ln -sfn /usr/include/stb "$prefix/include/stb"
touch "$stamp"
echo "web deps ready in $prefix"
