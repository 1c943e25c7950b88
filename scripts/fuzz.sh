#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz/) with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in a tree of their own, then runs each target on its committed corpus
# for a fixed time. Any finding fails the run: a crash, a sanitizer report, a broken property, a
# leak, a time-out or running out of memory; the input is kept under the tree's findings/.
#
#   scripts/fuzz.sh [SECONDS [TARGET...]]
#     SECONDS  time per target (default 20: what the test command spends; a longer local run is,
#              for example, scripts/fuzz.sh 1800). Two targets run at a time.
#     TARGET   a target of cmake/fuzz.cmake, which lists them all (default all)
#   ORLENDIS_FUZZ_DIR  the tree (default build/fuzz)
#
# New inputs the fuzzer finds go to the tree's own corpus, which grows from run to run; the
# committed corpus (tests/fuzz/corpus) is only read. A summary of executions and coverage per
# target is printed at the end and kept in the tree as summary.txt.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
shift || true
targets=("$@")
tree=${ORLENDIS_FUZZ_DIR:-$here/build/fuzz}
case "$tree" in /*) ;; *) tree="$here/$tree" ;; esac

flags="-g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"
cmake -S "$here" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORLENDIS_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS_DEBUG="$flags" -DCMAKE_CXX_FLAGS_DEBUG="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DORLENDIS_CATALOG="$tree/unused-stars.bin" >/dev/null
cmake --build "$tree" --target orlendis-fuzz-targets -- -j2

# The targets and the longest input each takes, as the tree's configuration lists them.
[ ${#targets[@]} -gt 0 ] || mapfile -t targets < <(cut -d' ' -f1 "$tree/fuzz-targets.txt")
# A run over no target would pass having fuzzed nothing.
[ ${#targets[@]} -gt 0 ] || { echo "fuzz.sh: the tree lists no fuzz target ($tree/fuzz-targets.txt)" >&2; exit 2; }
max_len() { awk -v name="$1" '$1 == name { print $2 }' "$tree/fuzz-targets.txt"; }

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:symbolize=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
mkdir -p "$tree/findings" "$tree/logs"

# run_target NAME: one target on its corpus; the log is logs/NAME.log, the outcome logs/NAME.result.
run_target() {
  local target=$1
  local binary="$tree/orlendis-fuzz-$target" seeds="$here/tests/fuzz/corpus/$target" work="$tree/corpus/$target"
  local dict=() result=ok
  mkdir -p "$work"
  [ -f "$here/tests/fuzz/$target.dict" ] && dict=(-dict="$here/tests/fuzz/$target.dict")
  # The work folder first: libFuzzer adds what it finds there and only reads the seeds.
  (cd "$tree" && "$binary" "$work" "$seeds" "${dict[@]}" -max_total_time="$seconds" -max_len="$(max_len "$target")" \
      -timeout=20 -rss_limit_mb=3072 -print_final_stats=1 -artifact_prefix="$tree/findings/$target-" \
      >"$tree/logs/$target.log" 2>&1) || result=FINDING
  echo "$result" >"$tree/logs/$target.result"
}

for target in "${targets[@]}"; do
  [ -x "$tree/orlendis-fuzz-$target" ] && [ -d "$here/tests/fuzz/corpus/$target" ] && [ -n "$(max_len "$target")" ] ||
    { echo "fuzz.sh: no target or corpus for $target" >&2; exit 2; }
done
# Two targets at a time: each takes one core.
running=0
for target in "${targets[@]}"; do
  rm -f "$tree/logs/$target.result"
  run_target "$target" &
  running=$((running + 1))
  if [ $running -ge 2 ]; then wait -n || true; running=$((running - 1)); fi
done
wait || true

summary="$tree/summary.txt"
printf '%-20s %10s %8s %8s %8s %s\n' target executions cov ft corpus result >"$summary"
status=0
for target in "${targets[@]}"; do
  log="$tree/logs/$target.log"
  result=$(cat "$tree/logs/$target.result" 2>/dev/null || echo FINDING)
  done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1 || true)
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(echo "$done_line" | sed -n 's/.*cov: \([0-9]*\).*/\1/p')
  ft=$(echo "$done_line" | sed -n 's/.*ft: \([0-9]*\).*/\1/p')
  corpus=$(echo "$done_line" | sed -n 's/.*corp: \([0-9]*\).*/\1/p')
  printf '%-20s %10s %8s %8s %8s %s\n' "$target" "${executions:-?}" "${cov:-?}" "${ft:-?}" "${corpus:-?}" "$result" >>"$summary"
  if [ "$result" != ok ]; then
    status=1
    echo "fuzz.sh: $target found a fault; its log ends:" >&2
    tail -40 "$log" >&2
  fi
done
cat "$summary"
exit $status
