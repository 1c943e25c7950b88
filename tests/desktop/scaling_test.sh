#!/usr/bin/env bash
# The Linux program on a scaled desktop: a font resolution of 144 dpi (Xft.dpi, as KDE, Xfce and
# GNOME's large text set it) and GDK's scale factor 2 each give the window the size, the page and
# the button places that the shared rules give at that scale, as the Windows program has them at
# the same dpi; a change of the resolution while the program runs is followed.
#
# scaling_test.sh BUILD_DIR FIXED_PRESENT, run inside dbus-run-session.
set -uo pipefail
build=$1
present=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/desktop/desktop_lib.sh"
display_session_start 2400x1800 || exit 1
desktop_session_start
program=orlendis-fixed-clock

# The buttons of a page WIDTH device pixels wide at SCALE, as the shared layout places them: the
# logical rectangles (x from the left, or from the page's right edge when negative) times the
# scale, truncated. button_box SLOT WIDTH SCALE prints "X Y W H".
button_box() {
    local logical=("-511 24 99 35" "-408 24 106 35" "-269 188 245 33" "26 91 104 30" "-98 24 74 35")
    awk -v r="${logical[$1]}" -v w="$2" -v s="$3" 'BEGIN {
        split(r, v, " "); lw = w / s; x = v[1] < 0 ? lw + v[1] : v[1]
        printf "%d %d %d %d\n", x * s, v[2] * s, v[3] * s, v[4] * s }'
}
# scaled_page_is SCALE: the window shows the companion's page at that scale, with the buttons
# masked where the shared layout puts them, which in turn show the mode buttons' colours there.
scaled_page_is() {
    local scale=$1 deadline=$((SECONDS + 15)) size width draw="" slot x y w h
    shot "$work/page.png" || return 1
    size=$(identify -format '%wx%h' "$work/page.png") || return 1
    width=${size%x*}
    render "$work/expected.png" "$size" --scale "$scale" || return 1
    for slot in 0 1 2 4; do
        read -r x y w h < <(button_box $slot "$width" "$scale")
        draw+=" rectangle $x,$y $((x + w - 1)),$((y + h - 1))"
    done
    mogrify -fill black -draw "$draw" "$work/expected.png"
    while :; do
        mogrify -fill black -draw "$draw" "$work/page.png"
        PAGE_DIFFERENCE=$(differing_pixels "$work/page.png" "$work/expected.png") || return 1
        [ "$PAGE_DIFFERENCE" = 0 ] && break
        [ $SECONDS -lt $deadline ] || { echo "  differing pixels: $PAGE_DIFFERENCE" >&2; return 1; }
        sleep 0.2
        shot "$work/page.png" || return 1
    done
    # Inside each mode button, past the focus rectangle's inset: its own fill.
    shot "$work/page.png" || return 1
    read -r x y w h < <(button_box 0 "$width" "$scale")
    [ "$(pixel_colour "$work/page.png" $((x + 4)) $((y + 4)))" = "$active_fill" ] &&
        [ "$(pixel_colour "$work/page.png" $((x + w - 5)) $((y + h - 5)))" = "$active_fill" ] || return 1
    read -r x y w h < <(button_box 1 "$width" "$scale")
    [ "$(pixel_colour "$work/page.png" $((x + 4)) $((y + 4)))" = "$normal_fill" ] &&
        [ "$(pixel_colour "$work/page.png" $((x + w - 5)) $((y + h - 5)))" = "$normal_fill" ]
}
window_size_is() {  # window_size_is WxH
    local window
    window=$(main_window) && gui_geometry "$window" && [ "${WIDTH}x$HEIGHT" = "$1" ] ||
        { echo "  window ${WIDTH:-?}x${HEIGHT:-?}" >&2; return 1; }
}

# A font resolution of 144 dpi: one and a half device pixels a logical pixel.
echo "Xft.dpi: 144" | xrdb -merge
store_site
start $program
check "at 144 dpi the window opens at 1545 x 1113" window_size_is 1545x1113
check "and shows the companion's page at scale 1.5, the buttons where the layout puts them" scaled_page_is 1.5
close_main_window
check "the program ends with 0" [ "$(exit_code "$last_run")" = 0 ]

# The resolution changes while the program runs, as a desktop's settings daemon announces it
# (XSETTINGS, in 1024ths of a dot an inch): the page follows at once.
echo "Xft.dpi: 96" | xrdb -merge
echo "Xft/DPI 98304" >"$work/xsettings"
xsettingsd -c "$work/xsettings" >"$work/xsettingsd.log" 2>&1 &
settings_pid=$!
start $program
check "at 96 dpi the window opens at 1030 x 742" window_size_is 1030x742
echo "Xft/DPI 122880" >"$work/xsettings"
kill -HUP "$settings_pid"
check "a change to 120 dpi gives the page at scale 1.25" scaled_page_is 1.25
close_main_window
check "the program ends with 0" [ "$(exit_code "$last_run")" = 0 ]
kill "$settings_pid"
wait "$settings_pid" 2>/dev/null

# GDK's integer scale factor 2.
echo "Xft.dpi: 96" | xrdb -merge
start $program GDK_SCALE=2
check "with GDK_SCALE=2 the window opens at 2060 x 1484" window_size_is 2060x1484
check "and shows the companion's page at scale 2, the buttons where the layout puts them" scaled_page_is 2
close_main_window
check "the program ends with 0" [ "$(exit_code "$last_run")" = 0 ]
tally_end
