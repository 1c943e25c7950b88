#!/usr/bin/env bash
# Pictures of the Windows program for docs/images, from the test build with the present fixed at
# 2025-01-01 22:00 UTC: the window in English and in Spanish, the tray popup over it, the find box
# open over the page, and the message of a damaged catalogue. Run after scripts/build.sh: bash scripts/window_pictures.sh [OUTDIR]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build/win64"
out=${1:-"$here/docs/images"}
. "$here/scripts/gui_session.sh"
gui_session_start "$here/build/wineprefix-gui" 1280x800
wine reg delete 'HKCU\Software\Orlendis' /f >/dev/null 2>&1 || true

shoot() {  # shoot LANG PICTURE [popup|find]
    LANG=$1 wine "$build/Orlendis-fixed-clock.exe" >/dev/null 2>&1 &
    local pid=$! window
    window=$(gui_wait_window '^Orlendis$' 60)
    gui_wait_painted "$window" "$out/$2"
    if [ "${3:-}" = popup ]; then
        gui_open_tray_popup
        stable_shot "$(gui_popup_window)" "$out/$2"
        import -window root -crop 1030x742+0+0 +repage "$out/$2"
    fi
    if [ "${3:-}" = find ]; then
        xdotool windowfocus "$window" key --delay 120 ctrl+f type --delay 60 s
        gui_wait_painted "$window" "$out/$2"
    fi
    gui_choose_in_popup 5
    wait "$pid" || true
}
shoot C.UTF-8 window-en.png
shoot es_ES.UTF-8 window-es.png
shoot C.UTF-8 window-tray-popup.png popup
shoot C.UTF-8 window-find-box.png find

wine "$build/Orlendis-short-count.exe" >/dev/null 2>&1 &
pid=$!
dialog=$(gui_wait_window '^Orlendis$' 60)
stable_shot "$dialog" "$out/message-catalog-unreadable.png"
gui_geometry "$dialog"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) key Return
wait "$pid" || true
ls "$out"/window-*.png "$out/message-catalog-unreadable.png"
