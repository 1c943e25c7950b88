#!/usr/bin/env bash
# Pictures of the Linux program for docs/images, from the test build with the present fixed at
# 2025-01-01 22:00 UTC, on a virtual display inside a session bus of their own: the window in
# English and in Spanish, the site dialog over it, the find box over the page with the answer for an
# object below the horizon, and the notification-area menu as a host reads it
# (printed). Run after scripts/build.sh: dbus-run-session -- bash scripts/desktop_pictures.sh [OUTDIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/native"
present=1735768800
out=${1:-"$root/docs/images"}
. "$root/tests/desktop/desktop_lib.sh"
display_session_start 1280x800
desktop_session_start
watcher_start

shoot() {  # shoot LANG PICTURE
    start orlendis-fixed-clock LANG="$1"
    window_ready
    item_registered
    import -window "$(main_window)" "$out/$2"
    echo "menu under LANG=$1: $(notifier menu | paste -sd '|')"
}
shoot C.UTF-8 desktop-window-en.png
click_button 2
dialog=$(gui_wait_window '^Observing site$' 10)
import -window "$dialog" "$out/desktop-dialog-site-en.png"
xdotool key Escape
gui_wait_gone '^Observing site$' 10
xdotool key ctrl+f
xdotool type --delay 40 moon
xdotool key Return
window=$(main_window)
stable_shot "$window" "$out/desktop-find-box.png"
notifier click Quit
exit_code "$last_run" >/dev/null
shoot es_ES.UTF-8 desktop-window-es.png
notifier click Salir
exit_code "$last_run" >/dev/null
ls "$out"/desktop-*.png
