#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#   0. every C++ file formatted with the project's .clang-format (scripts/check-format.sh);
#   1. debug build (benchmarks and tools included), warnings as errors, all tests;
#   2. address + undefined-behaviour sanitizer build, all tests;
#   3. the web build, played by the bot in headless Chromium (scripts/test-web.sh);
#   4. the fuzz targets (clang, libFuzzer) for a bounded time each ($FUZZ_SECONDS, default 15).
# Each stage prints how long it took. Exit status is non-zero when anything fails.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"
jobs=$(nproc)
start=$SECONDS
stage() { echo "== $1 ($((SECONDS - start)) s in)"; }

bash scripts/install-deps.sh

stage "formatting"
bash scripts/check-format.sh

stage "debug build and tests"
cmake --preset debug -DHALLPASS_WERROR=ON >/dev/null
cmake --build build/debug -j"$jobs"
ctest --test-dir build/debug --output-on-failure -j"$jobs"

stage "sanitizer build and tests"
cmake --preset asan -DHALLPASS_WERROR=ON >/dev/null
cmake --build build/asan -j"$jobs"
ctest --test-dir build/asan --output-on-failure -j"$jobs"

stage "web build and browser test"
bash scripts/test-web.sh

if [ -x scripts/run-fuzzers.sh ]; then
  stage "fuzz targets"
  FUZZ_JOBS=$jobs bash scripts/run-fuzzers.sh "${FUZZ_SECONDS:-15}"
fi

stage "all tests passed"
