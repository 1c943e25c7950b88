#!/usr/bin/env bash
# The resources Windows users and the program itself rely on, read back from the built
# executable: both icon groups with nine 32-bit images, the version record, the manifest, the
# dialogs and the two data resources; and the build's record that every file the resource script
# includes rebuilds it.
# resources_test.sh ORLENDIS_EXE BUILD_DIR SOURCE_DIR
set -uo pipefail
exe=$1
build=$2
source=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/../support/tally.sh"
listing=$(wrestool -l "$exe")
has() { grep -q -- "$1" <<<"$listing"; }

for group in 1 2; do
    wrestool -x --type=14 --name=$group "$exe" >"$work/group-$group.ico" 2>/dev/null
    sizes=$(icotool -l "$work/group-$group.ico" | sed -n 's/.*--width=\([0-9]*\) --height=\([0-9]*\) --bit-depth=32.*/\1x\2/p' | tr '\n' ' ')
    check "icon group $group holds nine 32-bit images of 16..256 pixels ($sizes)" \
        [ "$sizes" = "16x16 20x20 24x24 32x32 40x40 48x48 64x64 128x128 256x256 " ]
done

wrestool -x --raw --type=16 --name=1 "$exe" >"$work/version" 2>/dev/null
version_strings=$(strings -el "$work/version" | tr '\n' '|')
for pair in "ProductName|Orlendis" "ProductVersion|1.0.1" "FileVersion|1.0.1" \
            "FileDescription|Orlendis offline sky atlas" "OriginalFilename|Orlendis.exe" \
            "LegalCopyright|Copyright (c) 2026 The Orlendis developers"; do
    check "version record: ${pair%%|*} is \"${pair#*|}\"" grep -qF "|$pair|" <<<"|$version_strings"
done

wrestool -x --raw --type=24 --name=1 "$exe" >"$work/manifest" 2>/dev/null
check "the manifest asks for asInvoker" grep -q 'requestedExecutionLevel level="asInvoker"' "$work/manifest"
check "the manifest depends on Common Controls 6" grep -q 'Microsoft.Windows.Common-Controls" version="6.0.0.0"' "$work/manifest"

for dialog in 210 211 212 213; do check "dialog $dialog" has "--type=5 --name=$dialog "; done
check "RCDATA 201 is the 121,926,196-byte catalogue" has "--type=10 --name=201 .*size=121926196\]"
check "RCDATA 202 is the attribution text" has "--type=10 --name=202 "

# The files the program's resource script includes, and the inputs Ninja knows for its object.
resource_object=$(ninja -C "$build" -t targets all | sed -n 's|^\(CMakeFiles/Orlendis\.dir/.*orlendis\.rc\.res\):.*|\1|p')
inputs=$(ninja -C "$build" -t query "$resource_object" 2>/dev/null)
check "the program's resource object is known to the build ($resource_object)" [ -n "$resource_object" ]
for included in app/win32/site_and_guide_dialogs.rc app/win32/resource_ids.h app/win32/orlendis.manifest; do
    check "a change to $included rebuilds the program's resources" grep -qF "$source/$included" <<<"$inputs"
done

tally_end
