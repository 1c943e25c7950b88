#!/usr/bin/env bash
# Orlendis.exe under Wine on a virtual display, used as a person would: it starts, shows the page
# the companion renders for the same state, keeps one instance, hides to the tray, answers the
# tray icon and its popup, refuses a damaged catalogue with its message, and ends with exit code
# 0, or 1 after that message.
#
# program_test.sh BUILD_DIR FIXED_PRESENT
#   BUILD_DIR holds Orlendis.exe, its test builds and orlendis-cli.exe; FIXED_PRESENT is the
#   present instant of the test build Orlendis-fixed-clock.exe.
set -uo pipefail
build=$1
present=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/e2e/e2e_lib.sh"
gui_session_start "$build/wineprefix-gui" 1920x1200 || exit 1

# ---- first start: the size, and the page the companion renders for the same state
store_site "" "" || { echo "FAILED: the store is cleared"; exit 1; }
start Orlendis-fixed-clock.exe
window=$(main_window) || { echo "FAILED: the window did not open"; exit 1; }
gui_geometry "$window"
check "the window opens at 1030 x 742 at 96 dpi (got ${WIDTH}x$HEIGHT)" [ "$WIDTH" = 1030 -a "$HEIGHT" = 742 ]
same_page "the window shows the companion's page of the Greenwich example" 0
client_shot "$work/full-sky.png"

# ---- a click selects the object under it: Capella, near the zenith of the example at the fixed present
companion tables bright >"$work/bright.txt" 2>/dev/null
capella_row=$(tr -d '\r' <"$work/bright.txt" | awk -F'\t' '$6 == "Capella" { print $1 }')
if [ -n "$capella_row" ] && star_point "$present" 79.1723 45.998; then
    main_click "$STAR_X" "$STAR_Y"
    same_page "a click on Capella selects it" 0 --select "bright:$capella_row"
else
    fail "the companion finds Capella on the chart"
fi

# ---- clicks and keys: a double-click magnifies (the field label and the Full sky button appear),
# Escape returns
magnify
check "a double-click on the chart magnifies it to the 16° field" shows_field 1
key_to_window Escape
check "Escape returns to the full sky" shot_until "$work/back.png" same "$work/full-sky.png"

# ---- the mode buttons show the mode after every change, in their own pixels
check "at the start Live sky is the active button" mode_buttons_show live
click_tonight
check "after a click on Tonight, Tonight is the active button and Live sky is not" mode_buttons_show tonight
mkdir -p "$build/e2e-pictures"
cp "$work/buttons.png" "$build/e2e-pictures/window-tonight.png"
magnify
check "a double-click magnifies the Tonight chart" shows_field 1 --mode tonight
key_to_window Escape
check "after Escape from the magnified field Tonight is still the active button" mode_buttons_show tonight
click_live_sky
check "after a click on Live sky, Live sky is the active button and Tonight is not" mode_buttons_show live
choose_in_popup 2
check "after the popup's Tonight over the shown window, Tonight is the active button" mode_buttons_show tonight
click_live_sky
check "after a click on Live sky again, Live sky is the active button" mode_buttons_show live

# ---- a maximised window hidden to the tray comes back maximised (Wine draws the caption here)
caption_double_click() {
    gui_geometry "$(main_window 5)" && xdotool mousemove $((X + WIDTH / 2)) $((Y + 10)) sleep 0.3 click --repeat 2 --delay 80 1
}
main_window_sized() {  # main_window_sized full|WxH: waits up to 10 s for the window's outer size
    local deadline=$((SECONDS + 10))
    while [ $SECONDS -lt $deadline ]; do
        if gui_geometry "$(main_window 5)"; then
            if [ "$1" = full ]; then
                [ "$WIDTH" -ge 1920 ] && [ "$HEIGHT" -ge 1200 ] && return 0
            else
                [ "${WIDTH}x$HEIGHT" = "$1" ] && return 0
            fi
        fi
        sleep 0.2
    done
    return 1
}
caption_double_click
check "a double-click on the caption maximises the window" main_window_sized full
check "the maximised window hides to the tray" hide_to_tray
tray_icon_click 1
check "a left click on the tray icon shows it maximised, as it was" main_window_sized full
caption_double_click
check "a double-click on the caption gives it its size back" main_window_sized 1030x742

# ---- close box to the tray, the tray icon, a second start, the popup
check "closing the window hides it" hide_to_tray
tray_icon_click 1
check "the program kept running: a left click on the tray icon shows the window again" window_shows
check "... and it has not ended at any time" [ ! -e "$work/rc.$last_run" ]
first_run=$last_run
check "closing it again hides it" hide_to_tray
start Orlendis-fixed-clock.exe
check "a second start ends with 0 at once" [ "$(exit_code "$last_run" 20)" = 0 ]
check "a second start shows the hidden first window" window_shows
last_run=$first_run
check "closing the window hides it before the popup is tried" hide_to_tray
choose_in_popup 2
check "the popup's Tonight shows the window" window_shows
same_page "the popup's Tonight shows Tonight at full sky" 0 --mode tonight
check "after the popup's Tonight from the tray, Tonight is the active button" mode_buttons_show tonight
check "closing the window hides it before Quit" hide_to_tray
choose_in_popup 5
ended=$(exit_unseen "$last_run" gui_window_shows '^Orlendis$')
check "the popup's Quit ends the program with 0 and never shows the window (got $ended)" [ "$ended" = 0 ]

# ---- the stored site: only a valid 16-byte REG_BINARY value replaces the Greenwich example
while read -r label type data lat lon; do
    [ -n "$label" ] || continue
    store_site "$type" "$data" || { fail "stored value $label: the store is seeded"; continue; }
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
store_site "" "" || fail "the store is cleared before the Spanish start"
start Orlendis-fixed-clock.exe LANG=es_ES.UTF-8
LANG=es_ES.UTF-8 same_page "a Spanish user gets the Spanish page" 0 --spanish
# The captions, which the page comparison masks: inside each of the four buttons of the full sky,
# the Spanish picture differs from the English one.
captions_differ() {  # captions_differ SPANISH ENGLISH
    local w=$CLIENT_WIDTH box
    for box in 91x27+$((w - 507))+28 98x27+$((w - 404))+28 237x25+$((w - 265))+192 66x27+$((w - 94))+28; do
        convert "$1" -crop "$box" +repage "$work/es.png" && convert "$2" -crop "$box" +repage "$work/en.png" &&
            pictures_differ "$work/es.png" "$work/en.png" || { echo "  the same caption in $box" >&2; return 1; }
    done
}
check "... and the Spanish button captions" eval 'client_shot "$work/spanish.png" && captions_differ "$work/spanish.png" "$work/full-sky.png"'
quit_and_check "Spanish"

# ---- a damaged catalogue: the message, closed as a user would, then exit code 1
for damaged in Orlendis-short-count Orlendis-decreasing-counts; do
    start "$damaged.exe"
    if dialog=$(gui_wait_window '^Orlendis$' 20) && gui_geometry "$dialog"; then
        check "$damaged: the message dialog, not the main window (${WIDTH}x$HEIGHT)" [ "$WIDTH" -lt 600 ]
        xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) sleep 0.2 key Return
    else
        fail "$damaged: the message dialog" "$(cat "$work/log.$last_run" 2>/dev/null)"
    fi
    check "$damaged: ends with 1 after the message" [ "$(exit_code "$last_run")" = 1 ]
done

# ---- 144 dpi: 1.5 times the size
check "the screen is set to 144 dpi" registry add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f
wineserver -k  # a new session reads the new dpi
wineserver -w
icon_size=24
start Orlendis.exe
window=$(main_window) && gui_geometry "$window" || WIDTH=none HEIGHT=none
check "at 144 dpi the window opens at 1545 x 1113 (got ${WIDTH}x$HEIGHT)" [ "$WIDTH" = 1545 -a "$HEIGHT" = 1113 ]
quit_and_check "144 dpi"
check "the screen is set back to 96 dpi" registry add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f

tally_end
