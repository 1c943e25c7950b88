#!/usr/bin/env bash
# Two builds of the release from the same sources in different folders are the same bytes: the
# Windows executables and their archive, the Linux programs and their Debian package. These build
# trees are compared with a second pair made from a copy of the tracked sources at another path.
# Every step must succeed and every compared file must exist and hold something.
# reproducible_test.sh SOURCE_DIR WIN64_BUILD_DIR HOST_TOOLS_DIR CATALOG
#   HOST_TOOLS_DIR is the native tree, which also holds the Linux programs.
set -uo pipefail
source=$1
build=$2
host_tools=$3
catalog=$4
. "$source/tests/support/tally.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
other="$scratch/another/place"
mkdir -p "$other/src"

# step LABEL COMMAND...: a step of the comparison; its output is shown only when it fails.
step() {
    if "${@:2}" >"$scratch/step.log" 2>&1; then pass "$1"; else fail "$1" "$(tail -n 20 "$scratch/step.log")"; return 1; fi
}
# same LABEL A B: both files exist, are not empty and have the same SHA-256.
same() {
    local a="" b=""
    [ -s "$2" ] && a=$(sha256sum <"$2" | cut -d' ' -f1)
    [ -s "$3" ] && b=$(sha256sum <"$3" | cut -d' ' -f1)
    if [ -z "$a" ] || [ -z "$b" ]; then fail "$1: missing or empty (${a:-$2}, ${b:-$3})"
    elif [ "$a" = "$b" ]; then pass "$1 $a"
    else fail "$1 $a != $b"; fi
}

copy_sources() { (cd "$source" && git ls-files -z | xargs -0 cp --parents -t "$other/src"); }
step "the tracked sources are copied to another path" copy_sources || tally_end
SOURCE_DATE_EPOCH=$(git -C "$source" log -1 --format=%ct) || { fail "the commit's time is read"; tally_end; }
export SOURCE_DATE_EPOCH
step "the copy is configured" cmake -S "$other/src" -B "$other/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$other/src/cmake/mingw-w64-posix.cmake" \
    -DORLENDIS_HOST_TOOLS="$host_tools" -DORLENDIS_CATALOG="$catalog"
step "the copy builds Orlendis.exe and orlendis-cli.exe" cmake --build "$other/build" --target Orlendis orlendis-cli
same Orlendis.exe "$build/Orlendis.exe" "$other/build/Orlendis.exe"
same orlendis-cli.exe "$build/orlendis-cli.exe" "$other/build/orlendis-cli.exe"
# The copy's native tree builds its own star catalogue from the same Tycho-2 files.
tycho2=$(sed -n 's/^ORLENDIS_TYCHO2_DIR:PATH=//p' "$host_tools/CMakeCache.txt")
step "the copy's native tree is configured" cmake -S "$other/src" -B "$other/native" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DORLENDIS_TYCHO2_DIR="$tycho2"
step "the copy builds orlendis and orlendis-cli" cmake --build "$other/native" --target orlendis orlendis-cli
same orlendis "$host_tools/orlendis" "$other/native/orlendis"
same orlendis-cli "$host_tools/orlendis-cli" "$other/native/orlendis-cli"
step "release.sh packs these trees" bash "$source/scripts/release.sh" "$build" "$other/dist-1" "$host_tools"
step "the copy's release.sh packs the copy's trees" bash "$other/src/scripts/release.sh" "$other/build" "$other/dist-2" "$other/native"
same Orlendis-1.0.1-win64.zip "$other/dist-1/Orlendis-1.0.1-win64.zip" "$other/dist-2/Orlendis-1.0.1-win64.zip"
# zip_sums_hold ZIP: the archive holds LICENSE beside the README, and SHA256SUMS covers LICENSE
# and holds for every file it lists.
zip_sums_hold() {
    rm -rf "$scratch/unpacked" && mkdir "$scratch/unpacked" && unzip -q "$1" -d "$scratch/unpacked" &&
        [ -s "$scratch/unpacked/LICENSE" ] && [ -s "$scratch/unpacked/README.txt" ] &&
        grep -q ' LICENSE$' "$scratch/unpacked/SHA256SUMS" &&
        (cd "$scratch/unpacked" && sha256sum --quiet -c SHA256SUMS)
}
check "the archive carries LICENSE, and SHA256SUMS covers it and holds" zip_sums_hold "$other/dist-1/Orlendis-1.0.1-win64.zip"
same orlendis_1.0.1_amd64.deb "$other/dist-1/orlendis_1.0.1_amd64.deb" "$other/dist-2/orlendis_1.0.1_amd64.deb"
tally_end
