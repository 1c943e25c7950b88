#!/usr/bin/env bash
# Line and region coverage of the code each fuzz target checks, measured by replaying the target's
# corpora once: the committed seeds (tests/fuzz/corpus) and what scripts/fuzz.sh has found in its
# tree. Built with clang's source-based coverage in a tree of its own; the report lists, per
# target, the files of the input it reads.
#
#   scripts/fuzz_coverage.sh
#   ORLENDIS_FUZZ_DIR           the tree of scripts/fuzz.sh, whose corpora are replayed (default build/fuzz)
#   ORLENDIS_FUZZ_COVERAGE_DIR  this script's tree (default build/fuzz-coverage)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
fuzz_tree=${ORLENDIS_FUZZ_DIR:-$here/build/fuzz}
tree=${ORLENDIS_FUZZ_COVERAGE_DIR:-$here/build/fuzz-coverage}
case "$fuzz_tree" in /*) ;; *) fuzz_tree="$here/$fuzz_tree" ;; esac
case "$tree" in /*) ;; *) tree="$here/$tree" ;; esac

flags="-g -O1 -fprofile-instr-generate -fcoverage-mapping -fsanitize=fuzzer-no-link"
cmake -S "$here" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORLENDIS_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS_DEBUG="$flags" -DCMAKE_CXX_FLAGS_DEBUG="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fprofile-instr-generate" \
  -DORLENDIS_CATALOG="$tree/unused-stars.bin" >/dev/null
cmake --build "$tree" --target orlendis-fuzz-targets -- -j2

mkdir -p "$tree/profiles"
# Each target of the tree's list, with the files of the source tree its input reaches.
while read -r target max_len files; do
  corpora=("$here/tests/fuzz/corpus/$target")
  [ -d "$fuzz_tree/corpus/$target" ] && corpora+=("$fuzz_tree/corpus/$target")
  (cd "$tree" && LLVM_PROFILE_FILE="$tree/profiles/$target.profraw" "./orlendis-fuzz-$target" -runs=0 \
      -max_len="$max_len" "${corpora[@]}" </dev/null >"$tree/profiles/$target.log" 2>&1)
  llvm-profdata merge -o "$tree/profiles/$target.profdata" "$tree/profiles/$target.profraw"
  echo "== $target ($(find "${corpora[@]}" -type f | wc -l) inputs)"
  paths=()
  for f in $files; do paths+=("$here/$f"); done
  llvm-cov report "$tree/orlendis-fuzz-$target" -instr-profile="$tree/profiles/$target.profdata" "${paths[@]}" |
    sed "s|$here/||"
done <"$tree/fuzz-targets.txt"
