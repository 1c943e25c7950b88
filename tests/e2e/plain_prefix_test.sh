#!/usr/bin/env bash
# Orlendis.exe as a Linux user meets it under a Wine of their own, on a 1366 x 768 screen: in a
# prefix made by `wineboot -i` alone, without the project's font replacements, where neither the
# page's named families nor GDI+'s generic sans-serif family exist, the page still shows all of its
# texts in both languages; and at 120 dpi a drag never makes the window taller than the screen,
# whose work area is smaller than the page's minimum size there.
#
# plain_prefix_test.sh BUILD_DIR FIXED_PRESENT
#   BUILD_DIR holds Orlendis.exe, Orlendis-fixed-clock.exe and orlendis-cli.exe; FIXED_PRESENT is
#   the test build's present instant. The prefix is made anew in BUILD_DIR/wineprefix-plain, and the
#   window's picture goes to BUILD_DIR/plain-prefix-pictures.
set -uo pipefail
build=$(cd "$1" && pwd) || exit 1
present=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/e2e/e2e_lib.sh"
# The companion renders in the project's console prefix, as it always does.
ORLENDIS_WINEPREFIX= bash "$root/scripts/wine_prefix.sh" || exit 1

prefix="$build/wineprefix-plain"
export ORLENDIS_WINEPREFIX=$prefix WINEPREFIX=$prefix
trap gui_session_end EXIT
display_session_start 1366x768 || exit 1
trap gui_session_end EXIT
rm -rf "$prefix"
(unset DISPLAY; wine wineboot -i >/dev/null 2>&1)
wineserver -w
[ -f "$prefix/system.reg" ] || { echo "FAILED: wineboot -i made no prefix"; exit 1; }
pictures="$build/plain-prefix-pictures"
mkdir -p "$pictures"

# ---- the texts of the page: light pixels where the companion (in the project's prefix, with the
# fonts the page names) draws its texts. The faces differ, so the counts are compared, not the
# pixels: a page without text has none of them.
# Regions in client pixels at 96 dpi; W is the client width.
text_regions() {
    local w=$1
    echo "title 26,14,150,56"
    echo "site-card $((w - 272)),96,250,84"
    echo "clock $((w - 272)),255,250,95"
    echo "shortlist $((w - 252)),380,232,210"
    echo "footer 20,660,300,45"
    echo "north-point $(((w - 292) / 2 - 10)),95,20,18"
}
light_pixels() {  # light_pixels FILE GEOMETRY: pixels brighter than the page's dark backgrounds
    convert "$1" -crop "$2" +repage -colorspace Gray -threshold 45% -format '%[fx:round(mean*w*h)]' info:
}
texts_shown() {  # texts_shown LABEL [render options]
    local label=$1 name geometry x y w h shown expected
    shift
    client_shot "$work/plain.png" || { fail "$label: screenshot"; return; }
    companion_render "$work/render.png" "${CLIENT_WIDTH}x$CLIENT_HEIGHT" "$@" || { fail "$label: the companion's render"; return; }
    while read -r name geometry; do
        IFS=, read -r x y w h <<<"$geometry"
        shown=$(light_pixels "$work/plain.png" "${w}x$h+$x+$y")
        expected=$(light_pixels "$work/render.png" "${w}x$h+$x+$y")
        check "$label: the $name shows its text ($shown light pixels; $expected in the named fonts)" \
            [ "$expected" -gt 20 -a "$shown" -ge $((expected * 2 / 5)) ]
    done < <(text_regions "$CLIENT_WIDTH")
}

start Orlendis-fixed-clock.exe
main_window >/dev/null || { echo "FAILED: the window did not open"; exit 1; }
texts_shown "English"
cp "$work/plain.png" "$pictures/window-plain-prefix.png"
quit_and_check "English"

start Orlendis-fixed-clock.exe LANG=es_ES.UTF-8
main_window >/dev/null || { echo "FAILED: the Spanish window did not open"; exit 1; }
LANG=es_ES.UTF-8 texts_shown "Spanish" --spanish
quit_and_check "Spanish"

# ---- 120 dpi on the 1366 x 768 screen: the minimum of 1031 x 775 device pixels is limited to the
# work area. Wine draws the frame itself here (no window manager), so that its edges can be dragged.
registry add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f
registry add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 120 /f
wineserver -k  # a new session reads the new dpi
wineserver -w
icon_size=20
start Orlendis.exe
window=$(main_window) || { echo "FAILED: the 120 dpi window did not open"; exit 1; }
gui_geometry "$window"
check "at 120 dpi the window opens within the screen (${WIDTH}x$HEIGHT at $X,$Y)" \
    [ $((Y + HEIGHT)) -le 768 -a $((X + WIDTH)) -le 1366 ]
# drag_edge DX DY: drags the frame's right (DX) or bottom (DY) edge by that many pixels.
drag_edge() {
    local from_x from_y
    gui_geometry "$window" || return 1
    if [ "$1" != 0 ]; then from_x=$((X + WIDTH - 2)) from_y=$((Y + HEIGHT / 2)); else from_x=$((X + WIDTH / 2)) from_y=$((Y + HEIGHT - 2)); fi
    xdotool mousemove "$from_x" "$from_y" sleep 0.3 mousedown 1 sleep 0.3 \
        mousemove "$((from_x + $1 / 2))" "$((from_y + $2 / 2))" sleep 0.2 \
        mousemove "$((from_x + $1))" "$((from_y + $2))" sleep 0.3 mouseup 1
}
width_before=$WIDTH
resized_to() {  # resized_to WIDTH: waits for a drag's outcome
    local deadline=$((SECONDS + 10))
    while [ $SECONDS -lt $deadline ]; do
        gui_geometry "$window" && [ "$WIDTH" = "$1" ] && return 0
        sleep 0.2
    done
    return 1
}
drag_edge -40 0
check "dragging the right edge 40 pixels in narrows the window to $((width_before - 40))" resized_to $((width_before - 40))
# The bottom edge up, then the right edge once more: once the window has taken the second drag it
# has taken the first.
drag_edge 0 -40
drag_edge -20 0
check "... and a second drag to $((width_before - 60))" resized_to $((width_before - 60))
check "dragging the bottom edge up leaves the window within the screen's 768 pixels (${HEIGHT} high at $Y)" \
    [ $((Y + HEIGHT)) -le 768 ]
quit_and_check "120 dpi"

tally_end
