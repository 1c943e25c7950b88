#!/usr/bin/env bash
# The Linux program's themes, used as a person would: Ctrl+N and the notification area's Night
# vision item give the night-vision page the companion renders, in pure reds only, with its
# dialogs, fields, selection and print dialog; the choice survives a restart beside the stored site,
# and a damaged value starts the normal theme; GTK's high-contrast themes give the contrast page,
# also when the theme changes while the program runs, and night vision wins over them; Ctrl+P prints
# the page in the print theme through GTK's Print to File, and a print that cannot be written says
# so.
#
# themes_test.sh BUILD_DIR FIXED_PRESENT, run inside dbus-run-session.
set -uo pipefail
build=$1
present=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/desktop/desktop_lib.sh"
display_session_start 1920x1200 || exit 1
desktop_session_start
program=orlendis-fixed-clock
theme_file="$XDG_CONFIG_HOME/orlendis/theme"
theme_hex() { od -An -v -tx1 "$theme_file" 2>/dev/null | tr -d ' \n'; }
# GTK's Print to File writes output.pdf into the folder the program was started in.
prints="$work/prints"
mkdir -p "$prints"
cd "$prints" || exit 1
# window_up: the main window is there and painted (in any theme).
window_up() { main_window >/dev/null && within 10 eval 'shot "$work/up.png"'; }

# shots_only_reds WINDOW: three shots of the window a third of a second apart (the text cursor
# blinks) show no green or blue above 2.
shots_only_reds() {
    local i
    for i in 1 2 3; do
        import -window "$1" "$work/reds-$i.png" 2>/dev/null && only_reds "$work/reds-$i.png" || return 1
        sleep 0.33
    done
}

# ---- night vision: Ctrl+N, the page, the buttons, the dialogs, the store
store_site 0000000000c0464000000000005052c0  # 45.5 -73.25
site_before=$(stored_hex)
watcher_start || fail "the stand-in host starts"
start $program
window_up || fail "the window opens"
xdotool mousemove 360 370 key ctrl+n
same_page "Ctrl+N shows the night-vision page the companion renders" 0 --lat 45.5 --lon -73.25 --theme night
check "the window's client area, buttons included, has no green or blue above 2" shots_only_reds "$(main_window 5)"
check "the choice is stored beside the site" [ "$(theme_hex)" = 01 ]
check "and the stored site is untouched" [ "$(stored_hex)" = "$site_before" ]
check "the menu's Night vision item is checked" item_registered
check "with Live sky, Tonight, Set coordinates, Night vision checked and Quit" \
    [ "$(notifier menu | paste -sd '|')" = "Live sky|Tonight|Set coordinates|Night vision [x]|Quit" ]

click_button 2
dialog=$(gui_wait_window '^Observing site$' 10) || fail "Set coordinates opens the site dialog"
xdotool key ctrl+a
check "the site dialog, its fields, selection and text cursor are pure reds" shots_only_reds "$dialog"
xdotool key Escape
gui_wait_gone '^Observing site$' 10
click_button 4
guide() { local id; for id in $(gui_windows '^Orlendis$'); do gui_geometry "$id"; [ "$WIDTH" -lt 900 ] && echo "$id"; done; }
within 10 eval '[ -n "$(guide)" ]' || fail "Guide opens the guide"
xdotool key ctrl+a
check "the guide and its selected text are pure reds" shots_only_reds "$(guide)"
# Night vision's selection colour, the table's, behind the selected text.
check "and the selection shows in night vision's selection colour" [ "$(colour_count "$work/reds-3.png" a00000)" -gt 2000 ]
xdotool key Escape
within 10 eval '[ -z "$(guide)" ]'

# The find box over the page, with matches listed (one highlighted) and its text selected.
xdotool mousemove 360 370 key ctrl+f
xdotool type --delay 40 "si"
xdotool key Down ctrl+a
check "the find box, its field, list, highlighted match, selection and text cursor are pure reds" \
    shots_only_reds "$(main_window 5)"
check "and it shows night vision's selection colour" [ "$(colour_count "$work/reds-3.png" a00000)" -gt 20 ]
xdotool key Escape

# Ctrl+P: GTK's print dialog in night vision too; Print to File writes the page in the print theme.
rm -f "$prints/output.pdf"
xdotool mousemove 360 370 key ctrl+p
print_dialog=$(gui_wait_window '^Print$' 20) || fail "Ctrl+P opens the print dialog"
check "the print dialog is pure reds" shots_only_reds "$print_dialog"
# The only printer here is Print to File: a click selects it, Return prints.
gui_geometry "$print_dialog"
xdotool mousemove $((X + 80)) $((Y + 86)) click 1 sleep 0.5 key Return
check "the print is written to the file GTK offers" within 20 test -s "$prints/output.pdf"
gui_wait_gone '^Print$' 10
pdftocairo -png -r 60 -singlefile "$prints/output.pdf" "$work/printed" 2>/dev/null
check "the printed page is greys on white paper" greys_on_white "$work/printed.png"
check "and holds the page: dark ink where the chart and texts are" \
    [ "$(convert "$work/printed.png" -threshold 50% -format '%[fx:round(1000*(1-mean))]' info:)" -ge 10 ]
printed_text=$(pdftotext "$prints/output.pdf" - 2>/dev/null | tr '\n' ' ')
check "with the page's texts as text" eval '[[ $printed_text == *"Your coordinates"* && $printed_text == *"LIVE SKY"* ]]'
same_page "and the window shows the night-vision page still" 0 --lat 45.5 --lon -73.25 --theme night

# The menu's item turns it off, and on again; the item follows.
notifier click "Night vision [x]"
same_page "the menu's Night vision turns it off" 0 --lat 45.5 --lon -73.25
check "and unchecks the item" [ "$(notifier menu | sed -n 4p)" = "Night vision [ ]" ]
check "and stores the normal theme" [ "$(theme_hex)" = 00 ]
notifier click "Night vision [ ]"
check "the item turns it on again" within 10 eval '[ "$(theme_hex)" = 01 ]'
notifier click Quit
check "Quit ends the program with 0" [ "$(exit_code "$last_run")" = 0 ]

start $program
window_up
same_page "a restart keeps night vision" 0 --lat 45.5 --lon -73.25 --theme night
notifier click Quit
exit_code "$last_run" >/dev/null

# A damaged value or one of another size starts the normal theme and leaves the site alone.
for bytes in 02 ff 0100 "" 00000000000000000000000000000000; do
    printf "$(echo "$bytes" | sed 's/../\\x&/g')" >"$theme_file"
    start $program
    window_up
    same_page "a stored theme of bytes '${bytes:-nothing}' starts the normal theme" 0 --lat 45.5 --lon -73.25
    check "and leaves the stored site as it was" [ "$(stored_hex)" = "$site_before" ]
    notifier click Quit
    exit_code "$last_run" >/dev/null
done
watcher_stop

# ---- high contrast: GTK's theme as the settings name it, also when it changes
echo 'Net/ThemeName "HighContrast"' >"$work/xsettings"
xsettingsd -c "$work/xsettings" >"$work/xsettingsd.log" 2>&1 &
settings_pid=$!
rm -f "$theme_file"
start $program
window_up
same_page "GTK's HighContrast theme gives the contrast page" 0 --lat 45.5 --lon -73.25 --theme contrast
echo 'Net/ThemeName "HighContrastInverse"' >"$work/xsettings"
kill -HUP "$settings_pid"
same_page "a change to HighContrastInverse while it runs gives the inverse page" 0 --lat 45.5 --lon -73.25 \
    --theme contrast-inverse
xdotool mousemove 360 370 key ctrl+n
same_page "night vision wins over high contrast" 0 --lat 45.5 --lon -73.25 --theme night
xdotool key ctrl+n
same_page "and high contrast returns after it" 0 --lat 45.5 --lon -73.25 --theme contrast-inverse
echo 'Net/ThemeName "Adwaita"' >"$work/xsettings"
kill -HUP "$settings_pid"
same_page "a change back to Adwaita gives the normal page" 0 --lat 45.5 --lon -73.25
close_main_window
exit_code "$last_run" >/dev/null
kill "$settings_pid"
wait "$settings_pid" 2>/dev/null

# ---- a print that cannot be written: GTK's words in a message, and the page stays. Root writes
# anywhere, so as root the program runs without the right to override file permissions.
mkdir -p "$work/read-only"
cd "$work/read-only" || exit 1
chmod 0555 "$work/read-only"
[ "$(id -u)" = 0 ] && launcher=(setpriv --bounding-set=-dac_override,-dac_read_search)
start $program
launcher=()
window_up
xdotool mousemove 360 370 key ctrl+p
print_dialog=$(gui_wait_window '^Print$' 20) || fail "Ctrl+P opens the print dialog"
gui_geometry "$print_dialog"
xdotool mousemove $((X + 80)) $((Y + 86)) click 1 sleep 0.5 key Return
message_window() { local id; for id in $(gui_windows '^Orlendis$'); do gui_geometry "$id"; [ "$WIDTH" -lt 900 ] && echo "$id"; done; }
check "a print that cannot be written shows a message" within 20 eval '[ -n "$(message_window)" ]'
check "and writes no file" [ -z "$(ls -A "$work/read-only")" ]
xdotool key Return
within 10 eval '[ -z "$(message_window)" ]'
same_page "and the page stays as it was" 0 --lat 45.5 --lon -73.25
close_main_window
exit_code "$last_run" >/dev/null
cd "$work" && chmod 0755 "$work/read-only"

check_gtk_quiet
tally_end
