#!/usr/bin/env bash
# Orlendis.exe's themes under Wine, used as a person would: Ctrl+N and the popup's Night vision
# give the night-vision page the companion renders, in pure reds only, with the site dialog, the
# guide and the popup, their fields, selection and text cursor; the choice is stored beside the
# site and survives a restart, and a damaged value starts the normal theme; Ctrl+P prints the page
# in the print theme through the common print dialog to a PostScript file. (Wine always reports
# high contrast off: the Windows decision is tested on a table in the portable tests.)
#
# themes_test.sh BUILD_DIR FIXED_PRESENT
set -uo pipefail
build=$1
present=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/e2e/e2e_lib.sh"
gui_session_start "$build/wineprefix-gui" 1920x1200 || exit 1

site=0000000000c0464000000000005052c0  # 45.5 -73.25
site_line=$(export_line Observer 3 "$site")
theme_line() { stored | grep '^"Theme"='; }
observer_kept() { stored | grep -qxF "$site_line"; }

# shots_only_reds: three shots of the dialog's client area a third of a second apart (the text
# cursor blinks) show no green or blue above 2.
shots_only_reds() {
    local i
    for i in 1 2 3; do
        dialog_shot "$work/reds-$i.png" && only_reds "$work/reds-$i.png" || return 1
        sleep 0.33
    done
}

# ---- night vision from Ctrl+N: the page, the buttons, the store
store_site REG_BINARY "$site" || fail "the store is seeded"
start Orlendis-fixed-clock.exe
main_window >/dev/null || { fail "the window opens"; tally_end; }
same_page "the window starts in the normal theme" 0 --lat 45.5 --lon -73.25
key_to_window ctrl+n
same_page "Ctrl+N shows the night-vision page the companion renders" 0 --lat 45.5 --lon -73.25 --theme night
check "the client area, buttons included, has no green or blue above 2" only_reds "$work/client.png"
check "the choice is stored as the value Theme beside Observer" [ "$(theme_line)" = '"Theme"=hex:01' ]
check "and Observer is as it was" observer_kept

# ---- the dialogs in night vision
main_click $((CLIENT_WIDTH - 270 + 120)) 204
if dialog=$(gui_wait_window '^Observing site$' 10) && dialog_geometry "$dialog" 233 125; then
    dialog_key ctrl+a
    check "the site dialog, its fields, selection and text cursor are pure reds" shots_only_reds
    dialog_key Escape
    gui_wait_gone '^Observing site$' 10
else
    fail "Set coordinates opens the site dialog"
fi
main_click $((CLIENT_WIDTH - 98 + 37)) 41
guide() { local id; for id in $(gui_windows '^Orlendis$'); do gui_geometry "$id"; [ "$WIDTH" -lt 900 ] && echo "$id"; done; }
if within 10 eval '[ -n "$(guide)" ]' && dialog_geometry "$(guide)" 359 223; then
    dialog_key ctrl+a
    check "the guide, its scroll strip and its selected text are pure reds" shots_only_reds
    # Night vision's selection colour, the table's, behind the selected text.
    check "and the selection shows in night vision's selection colour" [ "$(colour_count "$work/reds-3.png" a00000)" -gt 2000 ]
    dialog_key Escape
    within 10 eval '[ -z "$(guide)" ]'
else
    fail "Guide opens the guide"
fi
# The find box over the page, with matches listed (one highlighted) and its text selected.
client_reds() {  # three shots of the client area a third of a second apart (the caret blinks)
    local i
    for i in 1 2 3; do
        client_shot "$work/find-$i.png" && only_reds "$work/find-$i.png" || return 1
        sleep 0.33
    done
}
key_to_window ctrl+f
xdotool type --delay 40 "si"
xdotool key Down
xdotool key ctrl+a
check "the find box, its field, list, highlighted match, selection and text cursor are pure reds" client_reds
check "and it shows night vision's selection colour" [ "$(colour_count "$work/find-3.png" a00000)" -gt 20 ]
xdotool key Escape
if open_tray_popup && popup=$(gui_popup_window); then
    import -window "$popup" "$work/popup.png"
    check "the tray popup with its check box is pure reds" only_reds "$work/popup.png"
    xdotool key Escape
    gui_wait_gone_popup() { ! gui_popup_window >/dev/null; }
    within 10 gui_wait_gone_popup
else
    fail "the tray popup opens"
fi

# ---- the popup's Night vision turns it off and on; the choice survives a restart
choose_in_popup 4
same_page "the popup's Night vision turns it off" 0 --lat 45.5 --lon -73.25
check "and stores the normal theme" [ "$(theme_line)" = '"Theme"=hex:00' ]
choose_in_popup 4
same_page "and on again" 0 --lat 45.5 --lon -73.25 --theme night
quit_and_check "night vision"
start Orlendis-fixed-clock.exe
same_page "a restart keeps night vision" 0 --lat 45.5 --lon -73.25 --theme night
quit_and_check "restarted in night vision"

# ---- a damaged value, or one of another size or type, starts the normal theme
for value in "3 02" "3 ff" "3 0100" "3 -" "4 01000000" "1 0100"; do
    read -r type bytes <<<"$value"
    if [ "$type" = 1 ]; then
        registry add 'HKCU\Software\Orlendis' /v Theme /t REG_SZ /d night /f
    else
        put_value "$type" "$bytes" Theme || fail "the damaged value $value is stored"
    fi
    start Orlendis-fixed-clock.exe
    same_page "a stored theme of type $type and bytes $bytes starts the normal theme" 0 --lat 45.5 --lon -73.25
    check "and leaves Observer as it was" observer_kept
    quit_and_check "damaged theme $value"
done

# ---- Ctrl+P: the common print dialog, then the page in the print theme to a PostScript file
printed="$work/printed.ps"
check "a test printer writing to a file is added" \
    wine "$build/add-printer.exe" "Orlendis test printer" "$printed" "$(winepath -w "$root/tests/e2e/test_printer.ppd" 2>/dev/null)"
start Orlendis-fixed-clock.exe
main_window >/dev/null
key_to_window ctrl+n
key_to_window ctrl+p
if print_dialog=$(gui_wait_window '^Print$' 20); then
    gui_geometry "$print_dialog"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + 40)) sleep 0.3 key Return
    check "the print reaches the printer's file" within 30 test -s "$printed"
    gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r40 -sOutputFile="$work/printed.png" "$printed" 2>/dev/null
    check "the printed page is greys on white paper, though the window shows night vision" greys_on_white "$work/printed.png"
    check "and holds the page: dark ink where the chart and texts are" \
        [ "$(convert "$work/printed.png" -threshold 50% -format '%[fx:round(1000*(1-mean))]' info:)" -ge 10 ]
    # Wine's driver shows each glyph by its name: the letters and spaces, in order, are the texts.
    printed_text=$(grep -o '^/[A-Za-z]* glyphshow' "$printed" | sed 's|^/||; s| glyphshow||' |
        awk '{ printf "%s", length($0) == 1 ? $0 : ($0 == "space" ? " " : "") }')
    check "with the page's texts" eval '[[ $printed_text == *"Your coordinates"* && $printed_text == *"LIVE SKY"* ]]'
else
    fail "Ctrl+P opens the print dialog"
fi
same_page "the window shows the night-vision page after the print" 0 --lat 45.5 --lon -73.25 --theme night
key_to_window ctrl+n
quit_and_check "printed"

# ---- the Windows companion has no Cairo: a vector name is refused
companion render --now "$present" --out "$(winepath -w "$work/page.svg" 2>/dev/null)" >"$work/svg.out" 2>"$work/svg.err"
refused=$?
check "the companion refuses an SVG name with exit code 2 (got $refused)" [ $refused = 2 ]
check "and says why on one line" [ "$(tr -d '\r' <"$work/svg.err" | grep -c 'PNG only')" = 1 ]
check "and writes no file" [ ! -e "$work/page.svg" ]

tally_end
