#!/usr/bin/env bash
# Creates the project's Wine prefix (build/wineprefix, or the one ORLENDIS_WINEPREFIX names) once:
# Wine's own fonts copied in, and the Windows font families the program asks for mapped to
# installed Liberation fonts.
set -euo pipefail
. "$(dirname "$0")/wine_env.sh"
[ -f "$WINEPREFIX/.orlendis-ready" ] && exit 0
# Tests that start at the same moment may both find the prefix missing: one makes it, the other
# waits and then finds it ready.
mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9
[ -f "$WINEPREFIX/.orlendis-ready" ] && exit 0
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
unset DISPLAY
wine wineboot -i >/dev/null 2>&1 || true
wineserver -w
fonts="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$fonts"
cp /usr/share/wine/fonts/* "$fonts/" 2>/dev/null || true
replace() {
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$1" /t REG_SZ /d "$2" /f >/dev/null 2>&1
}
replace 'Segoe UI' 'Liberation Sans'
replace 'Georgia' 'Liberation Serif'
replace 'Microsoft Sans Serif' 'Liberation Sans'
replace 'Arial' 'Liberation Sans'
replace 'Tahoma' 'Liberation Sans'
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
wineserver -w
# Ready only when Wine really made the prefix and took the font replacements.
if [ ! -f "$WINEPREFIX/system.reg" ] || [ ! -d "$WINEPREFIX/drive_c/windows" ] ||
   ! wine reg query 'HKCU\Software\Wine\Fonts\Replacements' /v 'Segoe UI' >/dev/null 2>&1; then
  echo "wine_prefix.sh: Wine did not create the prefix $WINEPREFIX" >&2
  exit 1
fi
wineserver -w
touch "$WINEPREFIX/.orlendis-ready"
