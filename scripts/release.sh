#!/usr/bin/env bash
# Writes the release files into build/dist: the archive Orlendis-1.0.1-win64.zip from the Windows
# build (the program, the companion, a README for Windows users, the licence, the attribution text
# and SHA256SUMS) and the Debian package orlendis_1.0.1_amd64.deb from the native build
# (scripts/package_deb.sh). Run after scripts/build.sh. Both are the same bytes for the same
# commit: the files get the commit's time (SOURCE_DATE_EPOCH), fixed permissions and a fixed
# order, and zip stores no extra attributes.
# release.sh [WIN64_BUILD_DIR [OUT_DIR [NATIVE_BUILD_DIR]]]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build/win64"}
out=${2:-"$here/build/dist"}
native=${3:-"$here/build/native"}
version=1.0.1
name="Orlendis-$version-win64"
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$here" log -1 --format=%ct)}

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp "$build/Orlendis.exe" "$build/orlendis-cli.exe" "$stage/"
# Windows users read CR LF text.
sed 's/$/\r/' "$here/scripts/release_readme.txt" >"$stage/README.txt"
cp "$here/data/attribution.txt" "$stage/attribution.txt"
sed 's/$/\r/' "$here/LICENSE" >"$stage/LICENSE"
files=(Orlendis.exe orlendis-cli.exe README.txt LICENSE attribution.txt)
(cd "$stage" && sha256sum "${files[@]}") >"$stage/SHA256SUMS"
files+=(SHA256SUMS)
for f in "${files[@]}"; do
    chmod 0644 "$stage/$f"
    touch -d "@$SOURCE_DATE_EPOCH" "$stage/$f"
done

mkdir -p "$out"
rm -f "$out/$name.zip"
(cd "$stage" && TZ=UTC zip -X -D -q "$out/$name.zip" "${files[@]}")
echo "$out/$name.zip"
bash "$here/scripts/package_deb.sh" "$native" "$out"
