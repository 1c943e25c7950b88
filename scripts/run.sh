#!/usr/bin/env bash
# Sets up the machine, builds what running needs and starts Orlendis.exe under Wine in the
# project's own prefix. With a display (DISPLAY set) the program opens there and this script waits
# until it is quit. Without one it starts a virtual display, waits for the first paint, saves a screenshot of
# the window to build/pictures/, ends the program through its own Quit command (the tray popup)
# and prints the picture's path.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" program
"$here/scripts/build.sh" program
program="$here/build/win64/Orlendis.exe"

if [ -n "${DISPLAY:-}" ]; then
    "$here/scripts/wine_prefix.sh"
    . "$here/scripts/wine_env.sh"
    echo "starting $program"
    exec wine "$program"
fi

# No display: a session of its own, so that its Wine desktop reaches the virtual display; the
# program keeps the user's language and time zone.
. "$here/scripts/gui_session.sh"
gui_session_start "$here/build/wineprefix-gui" --user-locale 1600x1000
wine "$program" >/dev/null 2>&1 &
program_pid=$!
window=$(gui_wait_window '^Orlendis$' 60) || { echo "the window did not open" >&2; exit 1; }
out="$here/build/pictures"
mkdir -p "$out"
gui_wait_painted "$window" "$out/orlendis-window.png" || exit 1

gui_choose_in_popup 5  # Quit, from the notification area
wait "$program_pid" || true
echo "$out/orlendis-window.png"
