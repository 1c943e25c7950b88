#!/usr/bin/env bash
# Two builds of the Windows executables from the same sources in different folders are the same
# bytes, and so are their release archives: this build tree is compared with a second one made
# from a copy of the tracked sources at another path.
# reproducible_test.sh SOURCE_DIR WIN64_BUILD_DIR HOST_TOOLS_DIR CATALOG
set -uo pipefail
source=$1
build=$2
host_tools=$3
catalog=$4
other=$(mktemp -d)/another/place
trap 'rm -rf "$(dirname "$(dirname "$other")")"' EXIT
mkdir -p "$other/src"
(cd "$source" && git ls-files -z | xargs -0 cp --parents -t "$other/src")
export SOURCE_DATE_EPOCH=$(git -C "$source" log -1 --format=%ct)

cmake -S "$other/src" -B "$other/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$other/src/cmake/mingw-w64-posix.cmake" \
    -DORLENDIS_HOST_TOOLS="$host_tools" -DORLENDIS_CATALOG="$catalog" >/dev/null || exit 1
cmake --build "$other/build" --target Orlendis orlendis-cli >/dev/null || exit 1

passed=0
failed=0
same() {  # same LABEL A B
    local a b
    a=$(sha256sum <"$2" | cut -d' ' -f1)
    b=$(sha256sum <"$3" | cut -d' ' -f1)
    if [ "$a" = "$b" ]; then passed=$((passed + 1)); echo "ok: $1 $a"; else failed=$((failed + 1)); echo "FAILED: $1 $a != $b"; fi
}
same Orlendis.exe "$build/Orlendis.exe" "$other/build/Orlendis.exe"
same orlendis-cli.exe "$build/orlendis-cli.exe" "$other/build/orlendis-cli.exe"
bash "$source/scripts/release.sh" "$build" "$other/dist-1" >/dev/null
bash "$other/src/scripts/release.sh" "$other/build" "$other/dist-2" >/dev/null
same Orlendis-1.0.1-win64.zip "$other/dist-1/Orlendis-1.0.1-win64.zip" "$other/dist-2/Orlendis-1.0.1-win64.zip"
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
