#!/usr/bin/env bash
# Sets up the machine, builds everything and starts the program. Until the main window exists
# this runs the command-line companion on the embedded catalogue.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
"$here/scripts/build.sh"
"$here/scripts/wine_prefix.sh"
echo "native:  $("$here/build/native/orlendis-cli" catalog info)"
echo "Windows: $("$here/scripts/wine-run.sh" "$here/build/win64/orlendis-cli.exe" catalog info 2>/dev/null)"
