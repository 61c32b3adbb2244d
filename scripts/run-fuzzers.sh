#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, address and undefined-behaviour
# sanitizers) and runs every fuzz target for a bounded time, one after another.
#
#   scripts/run-fuzzers.sh [SECONDS]      seconds per target (default 20, or $FUZZ_SECONDS)
#   FUZZ_TARGETS="fuzz_save_file ..."     run only these targets
#
# Targets are the folders of fuzz/corpus/ (one seed corpus each). New inputs go
# to build/fuzz/corpus/<target>, never into the committed seeds; a crash, leak
# or time-out leaves its input in build/fuzz/artifacts/ and fails the run.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-${FUZZ_SECONDS:-20}}"
build="$root/build/fuzz"

if [[ -n "${FUZZ_TARGETS:-}" ]]; then
  read -r -a targets <<<"$FUZZ_TARGETS"
else
  targets=()
  for dir in "$root"/fuzz/corpus/*/; do
    targets+=("$(basename "$dir")")
  done
fi

mkdir -p "$build/artifacts" "$build/logs"
if ! { (cd "$root" && cmake --preset fuzz) && cmake --build "$build" -j"${FUZZ_JOBS:-8}" --target "${targets[@]}"; } \
  >"$build/logs/build.log" 2>&1; then
  tail -n 40 "$build/logs/build.log"
  echo "fuzz: building the fuzz preset failed; see $build/logs/build.log"
  exit 1
fi
passed=0
failed=0
for target in "${targets[@]}"; do
  work="$build/corpus/$target"
  log="$build/logs/$target.log"
  mkdir -p "$work"
  status=0
  "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$target-" "$work" "$root/fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)"
  cov="$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || true)"
  if [[ $status -eq 0 ]]; then
    passed=$((passed + 1))
    echo "fuzz $target: ok, ${runs:-?} runs, coverage ${cov:-?} edges, ${seconds} s"
  else
    failed=$((failed + 1))
    echo "fuzz $target: FAILED (status $status); see $log and $build/artifacts/"
    tail -n 30 "$log" | sed 's/^/    /'
  fi
done
echo "fuzz: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
