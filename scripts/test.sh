#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test: natively, then the Windows build
# under Wine, then the native tests again under the sanitizers and the fuzz targets on their corpus
# (docs/reliability.md).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
"$here/scripts/build.sh"
"$here/scripts/wine_prefix.sh"
ctest --test-dir "$here/build/native" --output-on-failure -j 2
ctest --test-dir "$here/build/win64" --output-on-failure -j 2
"$here/scripts/sanitize.sh"
"$here/scripts/fuzz.sh"
