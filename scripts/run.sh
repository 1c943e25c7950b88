#!/usr/bin/env bash
# Sets up the machine, builds everything and shows the program's work. Until the main window
# exists this renders the present sky over the observing site with the command-line companion,
# natively (Cairo) and as the Windows program would (GDI+ under Wine), and prints the pictures'
# paths.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
"$here/scripts/build.sh"
"$here/scripts/wine_prefix.sh"
out="$here/build/pictures"
mkdir -p "$out"
echo "catalogue: $("$here/build/native/orlendis-cli" catalog info)"
"$here/build/native/orlendis-cli" render --out "$out/present-sky-native.png"
"$here/scripts/wine-run.sh" "$here/build/win64/orlendis-cli.exe" render --out "$out/present-sky-windows.png" 2>/dev/null
