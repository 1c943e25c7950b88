#!/usr/bin/env bash
# Builds both trees from the one source tree: build/native (g++: core, tests, benchmarks, host
# tools, the star-catalogue resource, orlendis-cli) and build/win64 (mingw-w64, static).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/native
cmake -S . -B build/win64 -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-posix.cmake" -DORLENDIS_HOST_TOOLS="$here/build/native" >/dev/null
cmake --build build/win64
