#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#   1. debug build, warnings as errors, all tests;
#   2. address + undefined-behaviour sanitizer build, all tests;
#   3. the fuzz targets (clang, libFuzzer) for a bounded time each;
#   4. the benchmarks are built (release) so that they keep compiling.
# Exit status is non-zero when anything fails.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"
jobs=$(nproc)

bash scripts/install-deps.sh

echo "== debug build and tests"
cmake --preset debug -DHALLPASS_WERROR=ON >/dev/null
cmake --build build/debug -j"$jobs"
ctest --test-dir build/debug --output-on-failure -j"$jobs"

echo "== sanitizer build and tests"
cmake --preset asan -DHALLPASS_WERROR=ON >/dev/null
cmake --build build/asan -j"$jobs"
ctest --test-dir build/asan --output-on-failure -j"$jobs"

if [ -x scripts/run-fuzzers.sh ]; then
  echo "== fuzz targets"
  bash scripts/run-fuzzers.sh
fi

echo "== benchmarks build"
cmake --preset release -DHALLPASS_WERROR=ON >/dev/null
cmake --build build/release -j"$jobs"

echo "== all tests passed"
