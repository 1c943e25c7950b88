#!/usr/bin/env bash
# The Linux program on Wayland, in a headless Weston with its desktop shell, as far as a headless
# compositor lets a test reach it: the window has its title bar (drawn by GTK beside the page) and
# shows the companion's page of the same state, at the height that fits a 768-pixel output with the
# title bar, the notification-area item and its menu work, a second start hands over and ends, Quit
# ends the program, a screen reader reads the page's texts and the mode, and GTK prints no warning.
#
# wayland_test.sh BUILD_DIR FIXED_PRESENT, run inside dbus-run-session.
set -uo pipefail
build=$1
present=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/desktop/desktop_lib.sh"
. "$root/tests/desktop/screen_reader_lib.sh"

work=$(mktemp -d) || exit 1
weston_pid=""
wayland_end() {
    watcher_stop
    end_runs
    [ -z "$weston_pid" ] || { kill "$weston_pid" 2>/dev/null; wait "$weston_pid" 2>/dev/null; }
    if [ -n "${ORLENDIS_KEEP_WORK:-}" ]; then echo "scratch folder kept: $work" >&2; else rm -rf "$work"; fi
}
trap wayland_end EXIT
export TZ=UTC LANG=C.UTF-8 LC_ALL=
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$work/shots"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
own_accessibility_bus || { fail "the accessibility bus gets a folder of its own"; tally_end; }
unset DISPLAY
export WAYLAND_DISPLAY=orlendis-test GDK_BACKEND=wayland

# A laptop's 1366 x 768 output, the whole of it for windows (no panel: Wayland tells a client no
# work area, so the output is what the window must fit, title bar included). --debug lets
# weston-screenshooter take the output's picture.
OUTPUT_HEIGHT=768
printf '[shell]\npanel-position=none\n' >"$work/weston.ini"
weston --backend=headless-backend.so --use-pixman --width=1366 --height=$OUTPUT_HEIGHT --shell=desktop-shell.so \
    --config="$work/weston.ini" --socket="$WAYLAND_DISPLAY" --debug >"$work/weston.log" 2>&1 &
weston_pid=$!
deadline=$((SECONDS + 20))
until [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]; do
    if ! kill -0 "$weston_pid" 2>/dev/null || [ $SECONDS -ge $deadline ]; then
        fail "Weston starts" "$(cat "$work/weston.log")"
        tally_end
    fi
    sleep 0.1
done

# output_shot FILE: the whole output, as the compositor shows it.
output_shot() {
    rm -f "$work/shots"/*
    (cd "$work/shots" && weston-screenshooter >/dev/null 2>&1) || return 1
    mv "$work/shots"/*.png "$1" 2>/dev/null
}
# The desktop shell maps a window only once it has drawn its own background and panel: before
# that, the output is one colour.
desktop_ready() {
    local deadline=$((SECONDS + 20))
    until output_shot "$work/output.png" && [ "$(convert "$work/output.png" -format '%k' info: 2>/dev/null)" -gt 1 ]; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.2
    done
}
# The page is the box of the pixels in its background colour (page_background, the theme's), which
# runs along its top (the header), its left edge and its bottom left (the footer): PAGE_BOX is left
# as WxH+X+Y.
page_background=101F26
find_page() {
    PAGE_BOX=$(convert "$1" -alpha off -fill black +opaque "#$page_background" -fill white -opaque "#$page_background" \
        -format '%@' info: 2>/dev/null) && [[ $PAGE_BOX =~ ^[1-9][0-9]*x[1-9][0-9]*\+[0-9]+\+[0-9]+$ ]]
}
# title_bar_height: the light rows straight above the page, near its left end: GTK's title bar, its edge
# highlight and the rule under it (the compositor's shadow around the window is dark). In night
# vision, whose title bar is dark, its rows of pure reds.
title_bar_height() {
    local rest=${PAGE_BOX#*+} x y row
    x=$((${rest%%+*} + 40))  # past the rounded corner, short of the title
    y=${rest#*+}
    row=$y
    while [ $row -gt 0 ] && { if [ "$page_background" = 101F26 ]; then light_pixel "$work/output.png" "$x" $((row - 1))
                              else red_pixel "$work/output.png" "$x" $((row - 1)); fi; }; do row=$((row - 1)); done
    echo $((y - row))
}
light_pixel() { [ "$(convert "$1" -format "%[fx:p{$2,$3}.intensity > 0.75]" info: 2>/dev/null)" = 1 ]; }
red_pixel() { [ "$(convert "$1" -format "%[fx:p{$2,$3}.r > 0.02 && p{$2,$3}.g < 0.01 && p{$2,$3}.b < 0.01]" info: 2>/dev/null)" = 1 ]; }
# wayland_page_is [render options]: the window shows the companion's page of that state, apart from
# the buttons, within 15 seconds. The page must be as tall as the output less the title bar: a
# taller window would reach beyond the output, where the compositor's picture cuts it, so the
# companion renders the page at that height and only what the output shows is compared.
wayland_page_is() {
    local deadline=$((SECONDS + 15)) bar width
    while :; do
        if output_shot "$work/output.png" && find_page "$work/output.png"; then
            bar=$(title_bar_height) || return 1
            width=${PAGE_BOX%%x*}
            convert "$work/output.png" -alpha off -crop "$PAGE_BOX" +repage "$work/page.png" &&
                render "$work/expected.png" "${width}x$((OUTPUT_HEIGHT - bar))" "$@" &&
                convert "$work/expected.png" -crop "${PAGE_BOX%%+*}+0+0" +repage "$work/expected.png" || return 1
            mask_buttons "$work/page.png" 0
            mask_buttons "$work/expected.png" 0
            PAGE_DIFFERENCE=$(differing_pixels "$work/page.png" "$work/expected.png") || return 1
            [ "$PAGE_DIFFERENCE" = 0 ] && return 0
        fi
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.3
    done
}
same_wayland_page() {  # same_wayland_page LABEL [render options]
    local label=$1
    shift
    PAGE_DIFFERENCE="no page found" PAGE_BOX=none
    if wayland_page_is "$@"; then
        pass "$label"
    else
        cp "$work/output.png" "$work/failed-output.png" 2>/dev/null
        fail "$label" "differing pixels: $PAGE_DIFFERENCE, page box $PAGE_BOX"
    fi
}
# The title bar: the 30 rows above the page, fully opaque, with its title drawn in more than one
# colour (a cleared bar is transparent; an empty one has one colour).
title_bar_drawn() {
    local width=${PAGE_BOX%%x*} rest=${PAGE_BOX#*+} x y opacity colours
    [[ $PAGE_BOX =~ ^[1-9][0-9]*x[1-9][0-9]*\+[0-9]+\+[0-9]+$ ]] || return 1
    x=${rest%%+*}
    y=${rest#*+}
    [ "$y" -ge 30 ] || return 1
    convert "$work/output.png" -crop "${width}x30+$x+$((y - 30))" +repage "$work/title.png" || return 1
    opacity=$(convert "$work/title.png" -alpha extract -format '%[fx:minima]' info:) || return 1
    colours=$(convert "$work/title.png" -alpha off -format '%k' info:) || return 1
    echo "  title bar: least opacity $opacity, $colours colours"
    [ "$opacity" = 1 ] && [ "$colours" -gt 2 ]
}

program=orlendis-fixed-clock
desktop_ready || { fail "the desktop shell draws its desktop"; tally_end; }
watcher_start || fail "the stand-in host starts"
start $program
first_run=$last_run
same_wayland_page "the window shows the companion's page of the Greenwich example"
check "the window has its title bar, drawn beside the page" title_bar_drawn
page_size="${PAGE_BOX%%x*}x$((OUTPUT_HEIGHT - $(title_bar_height)))"  # the whole page, as tall as it fits
reads_page "a screen reader reads the page's texts in order"
[ -n "${ORLENDIS_WAYLAND_PICTURE:-}" ] && cp "$work/output.png" "$ORLENDIS_WAYLAND_PICTURE"
check "the item registers with the host" item_registered
notifier click Tonight
same_wayland_page "the menu's Tonight shows the evening chart" --mode tonight
reads "and a screen reader reads Tonight as the checked mode" $'Live sky\tunchecked\nTonight\tchecked' modes
# Night vision reaches the title bar GTK draws: the 30 rows above the page, pure reds too.
title_bar_only_reds() { title_bar_drawn && only_reds "$work/title.png"; }
notifier click "Night vision [ ]"
page_background=0E0000
same_wayland_page "the menu's Night vision shows the night-vision page" --mode tonight --theme night
check "and the title bar in pure reds" title_bar_only_reds
notifier click "Night vision [x]"
page_background=101F26
same_wayland_page "and again turns it off" --mode tonight
start $program
check "a second start ends with 0" [ "$(exit_code "$last_run")" = 0 ]
check "and the first keeps running" still_running "$first_run" 1
notifier click Quit
check "the menu's Quit ends the program with 0" [ "$(exit_code "$first_run")" = 0 ]
# Without a host the item has nowhere to go: the program must not reach for a status icon, which
# Wayland lacks, once it has waited for one (the library tries after about a second).
watcher_stop
start $program
same_wayland_page "without a host the window shows the page too"
check "and keeps running" still_running "$last_run" 3
end_runs
check_gtk_quiet
tally_end
