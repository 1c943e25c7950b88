#!/usr/bin/env bash
# The Linux program on a virtual display inside a session bus of its own, used as a person would:
# it opens at its size with the page the companion renders for the same state, answers clicks,
# double-clicks, Escape and its buttons (whose colours follow the mode), keeps one instance, lives in
# the notification area while a host shows it, reads and writes its stored site, speaks Spanish
# under a Spanish locale, and refuses a damaged catalogue with its message and exit code 1.
#
# desktop_test.sh BUILD_DIR FIXED_PRESENT, run inside dbus-run-session.
#   BUILD_DIR holds orlendis, its test builds, orlendis-cli and close-window; FIXED_PRESENT is the
#   present instant of the test build orlendis-fixed-clock.
set -uo pipefail
build=$1
present=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/desktop/desktop_lib.sh"
display_session_start 1920x1200 || exit 1
desktop_session_start
program=orlendis-fixed-clock

# ---- without a notification-area host: size, page, clicks, keys and buttons
store_site
start $program
window=$(main_window) || { fail "the window opens"; tally_end; }
gui_geometry "$window"
check "the window opens at 1030 x 742 (got ${WIDTH}x$HEIGHT)" [ "$WIDTH" = 1030 -a "$HEIGHT" = 742 ]
# Desktops match a window to its launcher by the class the desktop file names.
window_class_matches() {
    local class wanted
    class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
    wanted=$(sed -n 's/^StartupWMClass=//p' "$root/app/gtk/org.orlendis.Orlendis.desktop")
    [ -n "$class" ] && [ "$class" = "$wanted" ]
}
check "the window's class is the desktop file's StartupWMClass" window_class_matches
same_page "the window shows the companion's page of the Greenwich example" 0
check "Live sky is the active mode button at the start" buttons_are $active_fill $normal_fill
shot "$work/full-sky.png"

# Capella stands near the zenith of the example at the fixed present; on a 1030 x 742 page the disc
# has its centre at (369, 391) and a radius of 271 pixels.
read -r _ capella_x capella_y < <("$build/orlendis-cli" project "$present" 51.4779 0 0 0 0 369 391 271 79.1723 45.998)
capella_row=$("$build/orlendis-cli" tables bright | awk -F'\t' '$6 == "Capella" { print $1 }')
xdotool mousemove "${capella_x%.*}" "${capella_y%.*}" click 1
same_page "a click on Capella selects it" 0 --select "bright:$capella_row"

# A magnified field is recognised by its size label, as the companion draws it, and by the Full sky
# button in the button colours where the page has none.
field_shown() {
    local deadline=$((SECONDS + 10))
    render "$work/field-render.png" 1030x742 --zoom 1 --centre 0,0 || return 1
    convert "$work/field-render.png" -crop 170x20+143+96 +repage "$work/label-expected.png" || return 1
    while :; do
        shot "$work/field.png" && convert "$work/field.png" -crop 170x20+143+96 +repage "$work/label-shown.png" || return 1
        pictures_same "$work/label-shown.png" "$work/label-expected.png" &&
            [ "$(pixel_colour "$work/field.png" $((button_left[3] + 1)) $((button_top[3] + 1)))" = $normal_fill ] &&
            return 0
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.2
    done
}
xdotool mousemove 360 370 click --repeat 2 --delay 80 1
check "a double-click magnifies to a 16-degree field with the Full sky button" field_shown
xdotool key Escape
check "Escape returns to the full sky and clears the selection" shows_picture "$work/full-sky.png"

click_button 1
check "after Tonight, Tonight is the active mode button" buttons_are $normal_fill $active_fill
same_page "Tonight shows the evening chart" 0 --mode tonight
click_button 0
check "after Live sky, Live sky is the active mode button again" buttons_are $active_fill $normal_fill
# The keyboard, from the focus the click left on Live sky: Tab moves it on, Space presses the
# focused button, Return too.
xdotool mousemove 360 370 key Tab space
check "Tab and Space press Tonight" buttons_are $normal_fill $active_fill
xdotool key shift+Tab Return
check "Shift+Tab and Return press Live sky" buttons_are $active_fill $normal_fill

# The guide opens over the window; Escape closes it.
click_button 4
guide_opened() { local deadline=$((SECONDS + 10)); until [ "$(window_count '^Orlendis$')" = 2 ]; do [ $SECONDS -lt $deadline ] || return 1; sleep 0.1; done; }
check "Guide opens the guide" guide_opened
xdotool key Escape
guide_closed() { local deadline=$((SECONDS + 10)); until [ "$(window_count '^Orlendis$')" = 1 ]; do [ $SECONDS -lt $deadline ] || return 1; sleep 0.1; done; }
check "Escape closes the guide" guide_closed

close_main_window
check "without a notification-area host the close box ends the program with 0" [ "$(exit_code "$last_run")" = 0 ]

# Without a session bus there is no instance guard and no notification area: the program still runs.
start $program -u DBUS_SESSION_BUS_ADDRESS
check "without a session bus the window opens" window_ready
close_main_window
check "and the close box ends the program with 0" [ "$(exit_code "$last_run")" = 0 ]

# ---- with a host: the item, its menu, hiding, showing, one instance, Quit
watcher_start || fail "the stand-in host starts"
start $program
main_window >/dev/null
check "the item registers with the host" item_registered
check "the item's menu has Live sky, Tonight, Set coordinates, Night vision (unchecked) and Quit" \
    [ "$(notifier menu | paste -sd '|')" = "Live sky|Tonight|Set coordinates|Night vision [ ]|Quit" ]
# A host finds the item's icon by its name in the theme folder the item names: the notification-area
# design that the icon painter drew.
tray_icon_shown() {
    local name folder
    { read -r name; read -r folder; } < <(notifier icon) || return 1
    [ "$name" = org.orlendis.Orlendis-tray ] &&
        cmp -s "$folder/hicolor/24x24/apps/$name.png" "$build/generated/icons/tray-24.png"
}
check "the item shows the notification-area icon" tray_icon_shown
window_icon_set() {  # GTK sets _NET_WM_ICON only when the icon theme had the icon
    xprop -id "$(main_window 5)" _NET_WM_ICON | grep -q '^_NET_WM_ICON(CARDINAL) = '
}
check "the window has the application icon" window_icon_set
# With the site dialog open the host still shows the menu: its commands and the item's activation
# only bring the dialog forward (from behind the main window, raised over it first).
click_button 2
dialog=$(gui_wait_window '^Observing site$' 10) || fail "Set coordinates opens the site dialog"
for way in "click|Set coordinates" "click|Tonight" "activate"; do
    IFS='|' read -r -a request <<<"$way"
    xdotool windowraise "$(main_window 5)"
    check "the main window is raised over the dialog first" gui_stacked_above "$(main_window 5)" "$dialog"
    notifier "${request[@]}"
    check "with the site dialog open, the item's ${request[*]} brings the dialog forward" \
        gui_raised 10 "$dialog" "$(main_window 5)"
done
check "and opens no second dialog ($(window_count '^Observing site$'))" [ "$(window_count '^Observing site$')" = 1 ]
check "and runs no command: the mode stays Live sky" buttons_are $active_fill $normal_fill
xdotool key Escape
check "Escape closes the dialog" gui_wait_gone '^Observing site$' 10
close_main_window
check "with a host the close box hides the window" gui_wait_gone '^Orlendis$' 10
check "and the program keeps running" still_running "$last_run" 2
notifier click Tonight
check "the menu's Tonight shows the window" window_shows
same_page "the menu's Tonight shows the evening chart at full sky" 0 --mode tonight
check "and the Tonight button is the active one" buttons_are $normal_fill $active_fill
close_main_window
check "closing it again hides it" gui_wait_gone '^Orlendis$' 10
notifier activate
check "activating the item shows the window again" window_shows
# A second start is tried on the hidden window: it must show it, not just leave it as it was.
close_main_window
check "closing it a third time hides it" gui_wait_gone '^Orlendis$' 10
first_run=$last_run
start $program
check "a second start ends with 0" [ "$(exit_code "$last_run")" = 0 ]
check "and shows the hidden window" window_shows
check "and leaves one window" [ "$(window_count '^Orlendis$')" = 1 ]
close_main_window
check "hidden once more before Quit" gui_wait_gone '^Orlendis$' 10
notifier click Quit
ended=$(exit_unseen "$first_run" gui_window_shows '^Orlendis$')
check "the menu's Quit ends the hidden program with 0 and never shows the window (got $ended)" [ "$ended" = 0 ]

# ---- Spanish from the locale: the page, the buttons and the menu
start $program LANG=es_ES.UTF-8
main_window >/dev/null
LANG=es_ES.UTF-8 same_page "a Spanish locale gives the Spanish page" 0 --spanish
check "and the Spanish menu" item_registered
check "with Cielo actual, Esta noche, Fijar coordenadas, Visión nocturna and Salir" \
    [ "$(notifier menu | paste -sd '|')" = "Cielo actual|Esta noche|Fijar coordenadas|Visión nocturna [ ]|Salir" ]
shot "$work/spanish.png"
buttons_differ() {  # the captions differ from the English ones in every button shown
    local slot geometry
    for slot in 0 1 2 4; do
        geometry="60x14+$((button_left[slot] + 20))+$((button_top[slot] + 10))"
        convert "$work/spanish.png" -crop "$geometry" +repage "$work/es.png" &&
            convert "$work/full-sky.png" -crop "$geometry" +repage "$work/en.png" &&
            pictures_differ "$work/es.png" "$work/en.png" || return 1
    done
}
check "and Spanish button captions" buttons_differ
notifier click Salir
check "Salir ends the program with 0" [ "$(exit_code "$last_run")" = 0 ]
watcher_stop

# ---- the stored site: only 16 good bytes replace the Greenwich example
while read -r label bytes lat lon; do
    [ -n "$label" ] || continue
    if [ "$bytes" = none ]; then store_site; else store_site "$bytes"; fi
    start $program
    main_window >/dev/null
    if [ "$lat" = example ]; then
        same_page "stored file $label: the Greenwich example" 0
    else
        same_page "stored file $label: your coordinates $lat $lon" 0 --lat "$lat" --lon "$lon"
    fi
    close_main_window
    [ "$(exit_code "$last_run")" = 0 ] || fail "stored file $label: the program ends with 0"
done <<'CASES'
none none example
ordinary 0000000000c0464000000000005052c0 45.5 -73.25
north-pole-east-180 00000000008056400000000000806640 90 180
south-pole-west-180 00000000008056c000000000008066c0 -90 -180
15-bytes 0000000000c0464000000000005052 example
17-bytes 0000000000c0464000000000005052c000 example
latitude-past-90 01000000008056400000000000000000 example
latitude-past-minus-90 01000000008056c00000000000000000 example
longitude-past-180 00000000000000000100000000806640 example
longitude-past-minus-180 000000000000000001000000008066c0 example
latitude-nan 000000000000f87f0000000000000000 example
longitude-nan 0000000000000000000000000000f87f example
CASES

# ---- the site dialog: typed texts and Enter store what the companion encodes, a restart keeps it
site_dialog() { gui_wait_window '^Observing site$' "${1:-10}"; }
store_site
start $program
window_ready
click_button 2
dialog=$(site_dialog) || fail "Set coordinates opens the site dialog"
xdotool key ctrl+a type '45,5'
xdotool key Tab ctrl+a type ' -73.25 '
xdotool key Return
check "Enter saves and closes the dialog" gui_wait_gone '^Observing site$' 10
check "the file holds what the companion encodes for the two texts" \
    [ "$(stored_hex)" = "$("$build/orlendis-cli" site encode '45,5' ' -73.25 ')" ]
same_page "the page shows the saved site" 0 --lat 45.5 --lon -73.25
close_main_window
exit_code "$last_run" >/dev/null
start $program
window_ready
same_page "a restart keeps the saved site" 0 --lat 45.5 --lon -73.25

# An out-of-range text: the message appears, the dialog stays open, nothing is stored.
saved=$(stored_hex)
click_button 2
dialog=$(site_dialog) && stable_shot "$dialog" "$work/dialog-before.png" || fail "the site dialog opens and paints"
xdotool key ctrl+a type '90.5'
xdotool key Return
message_shown() {  # the dialog's picture changes below its fields: the message line
    local deadline=$((SECONDS + 10))
    while :; do
        import -window "$dialog" "$work/dialog-after.png" 2>/dev/null &&
            convert "$work/dialog-before.png" -gravity south -crop 100%x35%+0+0 +repage "$work/msg-before.png" &&
            convert "$work/dialog-after.png" -gravity south -crop 100%x35%+0+0 +repage "$work/msg-after.png" &&
            pictures_differ "$work/msg-before.png" "$work/msg-after.png" && return 0
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.2
    done
}
check "an out-of-range latitude shows the message" message_shown
check "and keeps the dialog open" [ -n "$(gui_windows '^Observing site$')" ]
check "and stores nothing" [ "$(stored_hex)" = "$saved" ]
xdotool key Escape
check "Escape closes the site dialog" gui_wait_gone '^Observing site$' 10
same_page "and the site stays as it was" 0 --lat 45.5 --lon -73.25
close_main_window
exit_code "$last_run" >/dev/null

# An unwritable configuration folder: the write-failure message, and the old file unchanged. Root
# writes anywhere, so as root the program runs without the right to override file permissions.
chmod 0555 "$XDG_CONFIG_HOME/orlendis"
[ "$(id -u)" = 0 ] && launcher=(setpriv --bounding-set=-dac_override,-dac_read_search)
start $program
launcher=()
window_ready
click_button 2
dialog=$(site_dialog) && stable_shot "$dialog" "$work/dialog-before.png" || fail "the site dialog opens and paints"
xdotool key ctrl+a type '10'
xdotool key Tab ctrl+a type '20'
xdotool key Return
check "a configuration folder that refuses the save shows the message" message_shown
check "and keeps the dialog open" [ -n "$(gui_windows '^Observing site$')" ]
check "and leaves the old file as it was" [ "$(stored_hex)" = "$saved" ]
check "and no temporary file behind" [ "$(ls -A "$XDG_CONFIG_HOME/orlendis")" = observer ]
xdotool key Escape
gui_wait_gone '^Observing site$' 10
same_page "and the page keeps the old site" 0 --lat 45.5 --lon -73.25
close_main_window
exit_code "$last_run" >/dev/null
chmod 0755 "$XDG_CONFIG_HOME/orlendis"
store_site
start $program
main_window >/dev/null
same_page "without the file the program starts with the Greenwich example again" 0
close_main_window
exit_code "$last_run" >/dev/null

# ---- a damaged catalogue: the message, closed as a user would, then exit code 1
# only_the_message_for SECONDS: one window of the program's name, watched over the whole period.
only_the_message_for() {
    local deadline=$((SECONDS + $1))
    while [ $SECONDS -lt $deadline ]; do
        [ "$(window_count '^Orlendis$')" = 1 ] || return 1
        sleep 0.2
    done
}
for damaged in orlendis-short-count orlendis-decreasing-counts; do
    start $damaged
    message=$(gui_wait_window '^Orlendis$' 20) || { fail "$damaged: the message opens"; continue; }
    gui_geometry "$message"
    check "$damaged: the message, not the main window (${WIDTH}x$HEIGHT)" [ "$WIDTH" -lt 600 ]
    # A second start while the message is shown hands over and ends; the first instance opens no
    # window without its catalogue.
    first_run=$last_run
    start $damaged
    check "$damaged: a second start during the message ends with 0" [ "$(exit_code "$last_run")" = 0 ]
    check "$damaged: and no main window opens" only_the_message_for 3
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) key Return
    check "$damaged: ends with 1 after the message" [ "$(exit_code "$first_run")" = 1 ]
done

# ---- a screen smaller than the page: the window keeps within its work area
large_display=$DISPLAY
if ! xvfb_start 1000x700 "$work/.small-display"; then
    fail "a 1000 x 700 display starts"
elif export DISPLAY=":$(head -n 1 "$work/.small-display")" && start $program && window=$(main_window); then
    gui_geometry "$window"
    check "on a 1000 x 700 screen the window opens at 1000 x 700 (got ${WIDTH}x$HEIGHT)" [ "$WIDTH" = 1000 -a "$HEIGHT" = 700 ]
    close_main_window
    exit_code "$last_run" >/dev/null
else
    fail "the window opens on a small screen"
fi
end_runs
kill "$XVFB_PID" 2>/dev/null
wait "$XVFB_PID" 2>/dev/null
export DISPLAY=$large_display

check_gtk_quiet
tally_end
