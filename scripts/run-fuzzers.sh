#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, address and undefined-behaviour
# sanitizers) and runs every fuzz target for a bounded time or number of runs.
#
#   scripts/run-fuzzers.sh [SECONDS]      seconds per target (default 20, or $FUZZ_SECONDS)
#   FUZZ_TARGETS="fuzz_save_file ..."     run only these targets
#   FUZZ_RUNS=10000000                    run each target this many times instead (no time limit)
#   FUZZ_PARALLEL=3                       targets run at once (default 1; each is one process)
#   FUZZ_CORPUS_ROOT=DIR                  where the growing corpora live (default build/fuzz/corpus)
#   FUZZ_TMPDIR=DIR                       scratch folder of the targets that write files (default
#                                         /dev/shm where writable: flushes to disk there cost nothing)
#
# Targets are the folders of fuzz/corpus/ (one seed corpus each). Each run
# starts from the target's growing corpus and the committed seeds and adds what
# it finds to the growing corpus, never to the committed seeds, so the corpora
# keep growing from one run to the next. A crash, leak or time-out leaves its
# input in build/fuzz/artifacts/ and fails the run.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-${FUZZ_SECONDS:-20}}"
build="$root/build/fuzz"
corpora="${FUZZ_CORPUS_ROOT:-$build/corpus}"
parallel="${FUZZ_PARALLEL:-1}"
scratch="${FUZZ_TMPDIR:-}"
if [[ -z "$scratch" && -d /dev/shm && -w /dev/shm ]]; then scratch=/dev/shm; fi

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

if [[ -n "${FUZZ_RUNS:-}" ]]; then
  limit=(-runs="$FUZZ_RUNS")
else
  limit=(-max_total_time="$seconds")
fi

# One target; its summary line goes to $build/logs/<target>.summary.
run_target() {
  local target="$1" work="$corpora/$1" log="$build/logs/$1.log" status=0 started=$SECONDS
  mkdir -p "$work"
  local before
  before=$(find "$work" -type f | wc -l)
  TMPDIR="${scratch:-${TMPDIR:-/tmp}}" "$build/fuzz/$target" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$target-" "$work" "$root/fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  local runs speed cov after
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)"
  speed="$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)"
  cov="$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || true)"
  after=$(find "$work" -type f | wc -l)
  if [[ $status -eq 0 ]]; then
    echo "fuzz $target: ok, ${runs:-?} runs, ${speed:-?} runs/s, coverage ${cov:-?} edges, $((SECONDS - started)) s, corpus $before -> $after" \
      >"$build/logs/$target.summary"
  else
    { echo "fuzz $target: FAILED (status $status); see $log and $build/artifacts/"
      tail -n 30 "$log" | sed 's/^/    /'; } >"$build/logs/$target.summary"
  fi
  return $status
}

pids=()
names=()
passed=0
failed=0
collect() { # waits until one running target ends (any of them), then reports it
  local i status
  while :; do
    for i in "${!pids[@]}"; do
      if ! kill -0 "${pids[$i]}" 2>/dev/null; then
        status=0
        wait "${pids[$i]}" || status=$?
        cat "$build/logs/${names[$i]}.summary"
        if [[ $status -eq 0 ]]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
        unset 'pids[i]' 'names[i]'
        pids=("${pids[@]}")
        names=("${names[@]}")
        return
      fi
    done
    sleep 1
  done
}
for target in "${targets[@]}"; do
  while [[ ${#pids[@]} -ge $parallel ]]; do collect; done
  run_target "$target" &
  pids+=($!)
  names+=("$target")
done
while [[ ${#pids[@]} -gt 0 ]]; do collect; done
echo "fuzz: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
