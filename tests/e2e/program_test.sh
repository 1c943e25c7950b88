#!/usr/bin/env bash
# Orlendis.exe under Wine on a virtual display, used as a person would: it starts, shows the page
# the companion renders for the same state, keeps one instance, hides to the tray, answers the
# tray icon and its popup, refuses a damaged catalogue with its message, and ends with the
# documented exit codes.
#
# program_test.sh BUILD_DIR FIXED_PRESENT
#   BUILD_DIR holds Orlendis.exe, its test builds and orlendis-cli.exe; FIXED_PRESENT is the
#   present instant of the test build Orlendis-fixed-clock.exe.
set -uo pipefail
build=$1
present=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
export ORLENDIS_WINEPREFIX="$build/wineprefix-gui"
. "$root/scripts/gui_session.sh"
bash "$root/scripts/wine_prefix.sh" || exit 1
work=$(mktemp -d)
trap 'gui_end; [ -n "${ORLENDIS_KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
gui_start_virtual_display 1920x1200 || exit 1
export TZ=UTC LANG=C.UTF-8 LC_ALL=

passed=0
failed=0
check() {  # check LABEL COMMAND...: one line per check, the count at the end
    if "${@:2}"; then passed=$((passed + 1)); echo "ok: $1"; else failed=$((failed + 1)); echo "FAILED: $1"; fi
}

run_count=0
# start EXE [ENV=VALUE...]: starts the program in the background; its exit code goes to
# $work/rc.N with N the printed run number.
start() {
    local exe=$1
    shift
    run_count=$((run_count + 1))
    (env "$@" wine "$build/$exe" >/dev/null 2>&1; echo $? >"$work/rc.$run_count") &
    last_run=$run_count
}

# exit_code N [SECONDS]: waits for run N to end and prints its exit code ("running" if it did not).
exit_code() {
    local deadline=$((SECONDS + ${2:-20}))
    while [ $SECONDS -lt $deadline ]; do
        [ -s "$work/rc.$1" ] && { cat "$work/rc.$1"; return; }
        sleep 0.2
    done
    echo running
}

differing_pixels() {  # differing_pixels A B
    compare -metric AE "$1" "$2" null: 2>&1 | sed 's/ .*//'
}

main_window() { gui_wait_window '^Orlendis$' "${1:-30}"; }
window_shows() { main_window 10 >/dev/null; }

# The client area of the main window in FILE. Wine draws the frame itself: the client area is
# the span of pixels that are not frame grey (the page's edge never is) across the middle row, and
# down the column just inside its left edge.
client_shot() {  # client_shot FILE
    local outer
    outer=$(main_window) || return 1
    sleep 1.5  # the first paint, or the repaint after a command
    import -window "$outer" "$work/outer.png" 2>/dev/null || return 1
    gui_geometry "$outer"
    local left right top bottom
    read -r left right < <(non_grey_span "$work/outer.png" "${WIDTH}x1+0+$((HEIGHT / 2))" 1)
    read -r top bottom < <(non_grey_span "$work/outer.png" "1x${HEIGHT}+$((left + 2))+0" 2)
    convert "$work/outer.png" -crop "$((right - left + 1))x$((bottom - top + 1))+$left+$top" +repage "$1"
}
non_grey_span() {  # non_grey_span FILE GEOMETRY FIELD: the run of non-grey pixels around the middle
    convert "$1" -crop "$2" +repage -depth 8 txt:- | awk -F'[,:() ]+' -v field="$3" '
        NR > 1 { grey[$field] = ($3 == $4 && $4 == $5); n = $field + 1 }
        END { first = int(n / 2); last = first
              while (first > 0 && !grey[first - 1]) first--
              while (last < n - 1 && !grey[last + 1]) last++
              print first, last }'
}

# The buttons are child windows that the companion does not draw: both pictures get them painted
# over in black at the button layout of the page's width (logical = device pixels at 96 dpi).
mask_buttons() {  # mask_buttons FILE ZOOMED(0|1)
    local w
    w=$(identify -format '%w' "$1")
    local draw="rectangle $((w - 511)),24 $((w - 511 + 98)),58 rectangle $((w - 408)),24 $((w - 408 + 105)),58"
    draw+=" rectangle $((w - 269)),188 $((w - 269 + 244)),220 rectangle $((w - 98)),24 $((w - 98 + 73)),58"
    [ "$2" = 1 ] && draw+=" rectangle 26,91 129,120"
    mogrify -fill black -draw "$draw" "$1"
}

# same_page LABEL ZOOMED [render options]: the window's client area is the companion's render of
# the same state, pixel for pixel apart from the buttons.
same_page() {
    local label=$1 zoomed=$2
    shift 2
    client_shot "$work/client.png" || { check "$label: screenshot" false; return; }
    local size
    size=$(identify -format '%wx%h' "$work/client.png")
    # The companion runs as it always does: in the project's console prefix, without a display.
    ORLENDIS_WINEPREFIX= "$root/scripts/wine-run.sh" "$build/orlendis-cli.exe" render --now "$present" --size "$size" "$@" \
        --out "$work/render.png" >/dev/null 2>&1
    mask_buttons "$work/client.png" "$zoomed"
    mask_buttons "$work/render.png" "$zoomed"
    local differing
    differing=$(compare -metric AE -fuzz 1% "$work/client.png" "$work/render.png" null: 2>&1 | sed "s/ .*//")
    check "$label (differing pixels: $differing)" [ "$differing" = 0 ]
}

# The notification area: without a desktop tray Wine shows its own "Wine System Tray" window, in
# which the program's icon is the only one, at the left end of the row below the caption. The
# window is raised above the main window first.
icon_size=16  # the small-icon size at the session's dpi
tray_icon_click() {  # tray_icon_click BUTTON
    local tray
    tray=$(gui_wait_window '^Wine System Tray$' 10) || return 1
    xdotool windowraise "$tray"
    sleep 0.3
    gui_geometry "$tray"
    xdotool mousemove $((X + 4 + icon_size / 2)) $((Y + HEIGHT - 4 - icon_size / 2)) sleep 0.3 click "$1"
}

popup_window() {  # the popup: a visible window of the program with no name
    local id
    for id in $(xdotool search --onlyvisible --class 'orlendis' 2>/dev/null); do
        [ -z "$(xdotool getwindowname "$id" 2>/dev/null)" ] || continue
        echo "$id"
        return 0
    done
    return 1
}

open_tray_popup() {
    local i
    tray_icon_click 3 || return 1
    for i in $(seq 1 25); do popup_window >/dev/null && return 0; sleep 0.2; done
    return 1
}

choose_in_popup() {  # choose_in_popup 1..4: Live sky, Tonight, Set coordinates, Quit
    open_tray_popup || return 1
    local popup
    popup=$(popup_window) || return 1
    gui_geometry "$popup"
    # Four buttons 16 units high at 2, 20, 38 and 56 of a 74-unit dialog.
    xdotool mousemove $((X + WIDTH / 2)) $((Y + (10 + 18 * ($1 - 1)) * HEIGHT / 74)) sleep 0.2 click 1
}

# Keys reach the X window under the pointer.
key_to_window() {  # key_to_window KEY
    local outer
    outer=$(main_window 5) || return 1
    gui_geometry "$outer"
    xdotool mousemove $((X + WIDTH / 3)) $((Y + HEIGHT / 2)) sleep 0.2 key "$1"
}

quit_and_check() {  # quit_and_check LABEL: Quit from the tray popup ends the program with 0
    choose_in_popup 4
    check "$1: Quit ends the program with 0" [ "$(exit_code "$last_run")" = 0 ]
    gui_wait_gone '^Orlendis$' 10
}

registry() { wine reg "$@" >/dev/null 2>&1; }
store_site() {  # store_site TYPE DATA
    registry delete 'HKCU\Software\Orlendis' /f
    [ -n "$1" ] && registry add 'HKCU\Software\Orlendis' /v Observer /t "$1" /d "$2" /f
}

# ---- first start: the size, and the page the companion renders for the same state
store_site "" ""
start Orlendis-fixed-clock.exe
window=$(main_window) || { echo "FAILED: the window did not open"; exit 1; }
gui_geometry "$window"
check "the window opens at 1030 x 742 at 96 dpi (got ${WIDTH}x$HEIGHT)" [ "$WIDTH" = 1030 -a "$HEIGHT" = 742 ]
same_page "the window shows the companion's page of the Greenwich example" 0
client_shot "$work/full-sky.png"

# ---- clicks and keys: a double-click magnifies (the Full sky button appears), Escape returns
gui_geometry "$window"
xdotool mousemove $((X + 4 + 360)) $((Y + 23 + 370)) sleep 0.2 click --repeat 2 --delay 80 1
client_shot "$work/magnified.png"
check "a double-click on the chart magnifies it" [ "$(differing_pixels "$work/magnified.png" "$work/full-sky.png")" != 0 ]
key_to_window Escape
client_shot "$work/back.png"
check "Escape returns to the full sky" [ "$(differing_pixels "$work/back.png" "$work/full-sky.png")" = 0 ]

# ---- close box to the tray, the tray icon, a second start, the popup
key_to_window alt+F4
gui_wait_gone '^Orlendis$' 10
check "closing the window hides it and the program keeps running" [ "$(exit_code "$last_run" 2)" = running ]
tray_icon_click 1
check "a left click on the tray icon shows the window again" window_shows
first_run=$last_run
key_to_window alt+F4
gui_wait_gone '^Orlendis$' 10
start Orlendis-fixed-clock.exe
check "a second start ends with 0 at once" [ "$(exit_code "$last_run" 20)" = 0 ]
check "a second start shows the hidden first window" window_shows
last_run=$first_run
key_to_window alt+F4
gui_wait_gone '^Orlendis$' 10
choose_in_popup 2
check "the popup's Tonight shows the window" window_shows
same_page "the popup's Tonight shows Tonight at full sky" 0 --mode tonight
key_to_window alt+F4
gui_wait_gone '^Orlendis$' 10
choose_in_popup 4
check "the popup's Quit ends the program with 0" [ "$(exit_code "$last_run")" = 0 ]
check "the popup's Quit never shows the window" [ -z "$(gui_windows '^Orlendis$')" ]

# ---- the stored site: only a valid 16-byte REG_BINARY value replaces the Greenwich example
while read -r label type data lat lon; do
    [ -n "$label" ] || continue
    store_site "$type" "$data"
    start Orlendis-fixed-clock.exe
    if [ "$lat" = example ]; then
        same_page "stored value $label: the Greenwich example" 0
    else
        same_page "stored value $label: your coordinates $lat $lon" 0 --lat "$lat" --lon "$lon"
    fi
    quit_and_check "stored value $label"
done <<'CASES'
ordinary REG_BINARY 0000000000c0464000000000005052c0 45.5 -73.25
north-pole-east-180 REG_BINARY 00000000008056400000000000806640 90 180
south-pole-west-180 REG_BINARY 00000000008056c000000000008066c0 -90 -180
15-bytes REG_BINARY 0000000000c0464000000000005052 example
17-bytes REG_BINARY 0000000000c0464000000000005052c000 example
a-dword REG_DWORD 45 example
latitude-past-90 REG_BINARY 01000000008056400000000000000000 example
longitude-past-minus-180 REG_BINARY 000000000000000001000000008066c0 example
latitude-nan REG_BINARY 000000000000f87f0000000000000000 example
longitude-nan REG_BINARY 0000000000000000000000000000f87f example
CASES

# ---- Spanish, from the user's language
store_site "" ""
start Orlendis-fixed-clock.exe LANG=es_ES.UTF-8
LANG=es_ES.UTF-8 same_page "a Spanish user gets the Spanish page and captions" 0 --spanish
quit_and_check "Spanish"

# ---- a damaged catalogue: the message, closed as a user would, then exit code 1
for damaged in Orlendis-short-count Orlendis-decreasing-counts; do
    start "$damaged.exe"
    dialog=$(gui_wait_window '^Orlendis$' 20)
    gui_geometry "$dialog"
    check "$damaged: the message dialog, not the main window (${WIDTH}x$HEIGHT)" [ "$WIDTH" -lt 600 ]
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) sleep 0.2 key Return
    check "$damaged: ends with 1 after the message" [ "$(exit_code "$last_run")" = 1 ]
done

# ---- 144 dpi: 1.5 times the size
registry add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f
wineserver -k  # a new session reads the new dpi
sleep 1
icon_size=24
start Orlendis.exe
window=$(main_window)
gui_geometry "$window"
check "at 144 dpi the window opens at 1545 x 1113 (got ${WIDTH}x$HEIGHT)" [ "$WIDTH" = 1545 -a "$HEIGHT" = 1113 ]
quit_and_check "144 dpi"
registry add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
