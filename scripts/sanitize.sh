#!/usr/bin/env bash
# Builds the core, the host tools, the companion and the native tests with g++, AddressSanitizer
# (with LeakSanitizer) and UndefinedBehaviorSanitizer in a tree of their own, then runs the
# native tests there. No finding is recovered from: the first one ends the program and fails its
# test. The tree builds its own star catalogue, so the sanitized builder reads all of Tycho-2.
#
#   scripts/sanitize.sh
#   ORLENDIS_SANITIZE_DIR  the tree (default build/sanitize)
#   ORLENDIS_SOAK_PAINTS   paints of the page soak, "RECORDING CAIRO" (default "2000 40"; the figures in
#                          docs/reliability.md come from "100000 3000")
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
tree=${ORLENDIS_SANITIZE_DIR:-$here/build/sanitize}
case "$tree" in /*) ;; *) tree="$here/$tree" ;; esac

# float-cast-overflow is not part of g++'s "undefined" group: a double too large for the integer
# it is converted to is undefined behaviour all the same.
flags="-g1 -O1 -fno-omit-frame-pointer -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all"
cmake -S "$here" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_FLAGS_DEBUG="$flags" -DCMAKE_CXX_FLAGS_DEBUG="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DORLENDIS_CATALOG="$tree/stars.bin" >/dev/null
cmake --build "$tree" --target orlendis-tests orlendis-native-tests orlendis-cli catalog-builder table-compiler \
  orlendis-icons orlendis-page-soak orlendis-site-file-tests -- -j2

# GLib's slice allocator would hide the objects of Pango and GLib from LeakSanitizer: plain malloc
# makes a forgotten layout or context show up. What the list lets through, and why, is in it.
export G_SLICE=always-malloc
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1
export LSAN_OPTIONS="suppressions=$here/tests/sanitize/leak_suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export ORLENDIS_SOAK_PAINTS=${ORLENDIS_SOAK_PAINTS:-2000 40}
# The regeneration check of the data files runs node, which has nothing of ours to check. The Linux
# program, its package and the companion it answers as are not built in this tree: the native tree
# tests them.
ctest --test-dir "$tree" --output-on-failure -j 2 \
  -E '^(tables-regenerate|lunar-series-regenerate|debian-package|desktop-(program|no-display|tray-host|wayland|scaling|accessibility|themes)|program-as-.*)$'
