#!/usr/bin/env bash
# Sets up the machine, builds the native tree and starts the Linux program build/native/orlendis.
# With a display (DISPLAY set) the program opens there, in the desktop's own session, and this
# script waits until it is quit. Without one it starts a session bus and a virtual display of its
# own, waits for the first paint, saves a screenshot of the window to build/pictures/, closes the
# window (with no notification-area host on that bus the close box ends the program) and prints the
# picture's path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/native" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build/native" --target orlendis close-window
program="$root/build/native/orlendis"

if [ -n "${DISPLAY:-}" ]; then
    echo "starting $program"
    exec "$program"
fi
if [ -z "${ORLENDIS_OWN_SESSION:-}" ]; then
    ORLENDIS_OWN_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi

build="$root/build/native"
. "$root/tests/desktop/desktop_lib.sh"  # the display session and the picture helpers
display_session_start --user-locale 1600x1000
out="$root/build/pictures"
mkdir -p "$out"
"$program" >/dev/null 2>&1 &
program_pid=$!
window=$(gui_wait_window '^Orlendis$' 30) || { echo "the window did not open" >&2; exit 1; }
deadline=$((SECONDS + 30))
until import -window "$window" "$out/orlendis-native-window.png" 2>/dev/null &&
    [ "$(pixel_colour "$out/orlendis-native-window.png" 10 40)" = 101f26 ]; do  # the first paint
    [ $SECONDS -lt $deadline ] || { echo "the window was not painted" >&2; exit 1; }
    sleep 0.1
done
"$build/close-window" "$window" 2>/dev/null || kill "$program_pid"
wait "$program_pid" || true
echo "$out/orlendis-native-window.png"
