#!/usr/bin/env bash
# Builds both trees from the one source tree: build/native (g++: core, tests, benchmarks, host
# tools, the star-catalogue resource, orlendis-cli, the Linux program) and build/win64 (mingw-w64,
# static).
#
#   scripts/build.sh            everything in both trees
#   scripts/build.sh program    only what running Orlendis.exe needs: the host tools and the star
#                               catalogue natively, the program alone in the Windows tree
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
host_tools_only=OFF
windows_targets=(all)
if [ "${1:-}" = program ]; then
    host_tools_only=ON
    windows_targets=(Orlendis)
fi
cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=Release -DORLENDIS_HOST_TOOLS_ONLY=$host_tools_only >/dev/null
cmake --build build/native
cmake -S . -B build/win64 -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-posix.cmake" -DORLENDIS_HOST_TOOLS="$here/build/native" >/dev/null
cmake --build build/win64 --target "${windows_targets[@]}"
