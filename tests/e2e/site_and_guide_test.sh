#!/usr/bin/env bash
# The observing-site dialog and the guide of Orlendis.exe under Wine on a virtual display, used as
# a person would: Set coordinates opens the dialog with the site in the user's number format, a
# typed site is stored as its 16 bytes and shown at full sky, and again after a restart; invalid
# texts, the 24-character fields, a refused registry write, Cancel, Escape and the close box; the
# guide in both languages, read-only and copied whole. Pictures of both dialogs in both languages
# go to BUILD_DIR/dialog-pictures.
#
# site_and_guide_test.sh BUILD_DIR FIXED_PRESENT
#   BUILD_DIR holds Orlendis-fixed-clock.exe, Orlendis-failing-store.exe (a test build whose every
#   registry write fails) and orlendis-cli.exe; FIXED_PRESENT is their present instant.
set -uo pipefail
build=$1
present=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/e2e/e2e_lib.sh"
# The companion renders and encodes in the project's console prefix, as it always does.
ORLENDIS_WINEPREFIX= bash "$root/scripts/wine_prefix.sh" || exit 1
gui_session_start "${ORLENDIS_WINEPREFIX:-$build/wineprefix-gui}" 1920x1200 || exit 1
pictures="$build/dialog-pictures"
mkdir -p "$pictures"

# ---- what the session needs beyond the program

# The clipboard: Wine hands the Windows clipboard to the X CLIPBOARD selection, line ends as LF.
nothing_copied="(nothing was copied)"
clipboard_holds() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }
copied_by() {  # copied_by KEY...: what those keys, sent to the open dialog, copy (fails when nothing)
    local i text
    # The sentinel must be in place first, or what was copied before would count as this copy.
    printf '%s' "$nothing_copied" | xclip -selection clipboard -i >/dev/null 2>&1 &&
        within 5 clipboard_holds "$nothing_copied" ||
        { echo "copied_by: the clipboard does not take the sentinel" >&2; return 1; }
    dialog_key "$@"
    for i in $(seq 1 15); do
        text=$(xclip -o -selection clipboard 2>/dev/null)
        [ "$text" != "$nothing_copied" ] && { printf '%s' "$text"; return 0; }
        sleep 0.2
    done
    return 1
}

# Registry and companion output go through files: Wine's background processes keep pipes open.
stored_value() {  # the Observer value as hex; "none" without one, "unreadable" when the store is not
    local entries
    entries=$(stored) || { echo unreadable; return 1; }
    awk -F= '$1 == "\"Observer\"" { sub(/^hex:/, "", $2); gsub(",", "", $2); print $2; found = 1 }
             END { if (!found) print "none" }' <<<"$entries"
}
encoded() {  # encoded LAT LON: the value Save stores for these field texts, by the companion
    companion site encode "$1" "$2" >"$work/encoded.txt" 2>/dev/null
    tr -d '\r\n' <"$work/encoded.txt"
}

# ---- the main window, its buttons and the dialogs over it

click_set_coordinates() { main_click $((CLIENT_WIDTH - 269 + 122)) $((188 + 16)); }
click_guide() { main_click $((CLIENT_WIDTH - 98 + 37)) $((24 + 17)); }

# The guide's title is the main window's: it is the window of that name well narrower than the page.
guide_id() {
    local id
    for id in $(gui_windows '^Orlendis$'); do
        gui_geometry "$id" || continue
        [ "$WIDTH" -lt $((CLIENT_WIDTH * 3 / 4)) ] && { echo "$id"; return 0; }
    done
    return 1
}
guide_window() {  # waits for the guide and prints its id
    local i
    for i in $(seq 1 50); do guide_id && return 0; sleep 0.2; done
    return 1
}
guide_gone() {
    local i
    for i in $(seq 1 50); do guide_id >/dev/null || return 0; sleep 0.2; done
    return 1
}

# dialog_text_is SHOT DUX DUY DUW DUH TEXT: the text drawn in that rectangle of the dialog (dialog
# units) is TEXT, pixel for pixel as GDI draws the dialog font under Wine here: Segoe UI 9 pt
# replaced by Liberation Sans, 12 pixels, not smoothed.
text_font=$(fc-match -f '%{file}' 'Liberation Sans')
dialog_text_is() {
    local background
    convert "$1" -crop "$(px_x "$4")x$(px_y "$5")+$(px_x "$2")+$(px_y "$3")" +repage "$work/text-shown.png"
    background=$(convert "$work/text-shown.png" -format '%[pixel:p{0,0}]' info:)
    mogrify -trim +repage "$work/text-shown.png"
    convert -background "$background" -fill black -font "$text_font" -density 96 -pointsize 9 +antialias \
        label:"$6" -trim +repage "$work/text-expected.png"
    pictures_same "$work/text-shown.png" "$work/text-expected.png"
}

# Dialog 210 in dialog units: the fields, the buttons and the message line.
latitude_field="162 41"
longitude_field="162 64"
save_button="134 108"
cancel_button="192 108"
field_text() {  # field_text FIELD: clicks into the field and copies its whole text
    dialog_click $1
    copied_by ctrl+a ctrl+c
}
same_texts() { [ "$1" = "$2" ] && [ "$3" = "$4" ]; }
check_fields() {  # check_fields LABEL LATITUDE LONGITUDE: the two fields' texts
    local latitude longitude
    latitude=$(field_text "$latitude_field")
    longitude=$(field_text "$longitude_field")
    check "$1 (latitude \"$latitude\", longitude \"$longitude\")" same_texts "$latitude" "$2" "$longitude" "$3"
}
check_latitude() {  # check_latitude LABEL TEXT
    local latitude
    latitude=$(field_text "$latitude_field")
    check "$1 (latitude \"$latitude\")" [ "$latitude" = "$2" ]
}
message_is() { within 10 message_shown "$1"; }  # message_is TEXT: within 10 seconds
message_shown() {  # message_shown TEXT: the message line of the open site dialog
    dialog_shot "$work/site.png" && dialog_text_is "$work/site.png" 12 77 210 17 "$1"
}

site_title=""
# open_site_dialog: opens the dialog from the window's button; fails when it does not appear. The
# first click of the session, on a busy machine, was seen once to go unanswered (the window
# painted, no dialog within 10 seconds, the next runs fine); the button is clicked once more then
# (a second click on the window under an open modal dialog does nothing).
open_site_dialog() {
    local dialog
    click_set_coordinates
    dialog=$(gui_wait_window "^$site_title\$" 10) ||
        { click_set_coordinates && dialog=$(gui_wait_window "^$site_title\$" 10); } || return 1
    dialog_geometry "$dialog" 233 125
}
site_dialog_open() { [ -n "$(gui_windows "^$site_title\$")" ]; }
site_dialog_gone() { gui_wait_gone "^$site_title\$" 10; }
over_the_window() {  # the dialog's client area lies within the main window
    [ -n "${DX:-}" ] || return 1
    local dialog_x=$DX dialog_y=$DY
    gui_geometry "$(main_window 5)"
    [ "$dialog_x" -ge "$X" ] && [ "$dialog_y" -ge "$Y" ] &&
        [ $((dialog_x + DW)) -le $((X + WIDTH)) ] && [ $((dialog_y + DH)) -le $((Y + HEIGHT)) ]
}
picture() {  # picture NAME: the window with the dialog over it
    gui_geometry "$(main_window 5)"
    import -window root -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage "$pictures/$1"
}
site_texts_are() {  # site_texts_are TITLE HINT LATITUDE-LABEL LONGITUDE-LABEL, within 10 seconds
    [ "$(xdotool getwindowname "$(gui_wait_window "^$1\$" 5)")" = "$1" ] || return 1
    within 10 site_texts_shown "${@:2}"
}
site_texts_shown() {  # site_texts_shown HINT LATITUDE-LABEL LONGITUDE-LABEL
    dialog_shot "$work/site.png" && dialog_text_is "$work/site.png" 12 9 213 19 "$1" &&
        dialog_text_is "$work/site.png" 12 37 87 12 "$2" && dialog_text_is "$work/site.png" 12 60 87 12 "$3"
}
# A window of the test's own (orlendis-foreground-window) takes the foreground from the open dialog,
# so that a step that must bring the dialog to the front starts with the dialog behind another
# window, whatever Wine's own windows do meanwhile (Wine draws the frames here: an active caption
# is coloured, an inactive one grey). Each part of that set-up is checked before the step, so that
# a set-up that did not hold reports itself as such.
caption_is() {  # caption_is ID grey|coloured: the caption's colour near its right end
    local grey
    gui_geometry "$1" && import -window "$1" "$work/caption.png" 2>/dev/null &&
        grey=$(convert "$work/caption.png" -format '%[fx:p{w-40,10}.r == p{w-40,10}.g && p{w-40,10}.g == p{w-40,10}.b]' info:) ||
        return 1
    case $2 in grey) [ "$grey" = 1 ] ;; coloured) [ "$grey" = 0 ] ;; *) return 1 ;; esac
}
took_foreground() { grep -q '^foreground' "$work/foreground.out" 2>/dev/null || [ -s "$work/foreground.rc" ]; }
foreground_window_ended() { [ "$(cat "$work/foreground.rc" 2>/dev/null)" = 0 ]; }
holder=""
# in_front_of LABEL DIALOG-ID: the test's window takes the foreground over the dialog (in holder).
in_front_of() {
    rm -f "$work/foreground-end" "$work/foreground.out" "$work/foreground.rc"
    (wine "$build/orlendis-foreground-window.exe" "$(winepath -w "$work/foreground-end" 2>/dev/null)" \
        >"$work/foreground.out" 2>"$work/foreground.err"; echo $? >"$work/foreground.rc") &
    within 20 took_foreground
    check "$1: a window of the test's own takes the foreground ($(tr -d '\r' <"$work/foreground.out" | head -n 1))" \
        grep -q '^foreground' "$work/foreground.out"
    holder=$(gui_wait_window '^Foreground window$' 5)
    check "... it lies above the dialog" gui_raised 10 "$holder" "$2"
    check "... and the dialog shows its inactive caption" within 10 caption_is "$2" grey
}
holder_ends() {
    touch "$work/foreground-end"
    check "... the test's window ends when told" within 20 foreground_window_ended
}

# The notification area while a modal dialog is open: a click on the icon brings that dialog to the
# front and neither opens the popup nor runs a command. Wine's tray window, raised over everything
# for the click, may take the keyboard focus back and lie on top again after the program has raised
# the dialog: the dialog's place above the test's window and its own owner is what is checked.
site_windows() { gui_windows "^$site_title\$" | wc -l; }
# tray_while_open LABEL DIALOG-ID SITE-WINDOWS: a right click, then a left click on the icon while
# the dialog is open, each with the test's window in front; afterwards SITE-WINDOWS site dialogs
# exist. A popup that opens all the same is used as a user would: its Set coordinates is chosen.
tray_while_open() {
    local label=$1 dialog=$2 main button popup side
    main=$(main_window 5) || { fail "$label: the main window"; return; }
    for button in 3 1; do
        side=$([ "$button" = 3 ] && echo right || echo left)
        in_front_of "$label, before a $side click on the tray icon" "$dialog"
        tray_icon_click "$button"
        check "$label: a $side click on the tray icon brings the dialog to the front" \
            gui_raised 10 "$dialog" "$holder" "$main"
        if popup=$(gui_popup_window); then
            fail "$label: the tray popup opened over the dialog"
            gui_geometry "$popup"
            xdotool mousemove $((X + WIDTH / 2)) $((Y + 46 * HEIGHT / 92)) sleep 0.2 click 1
        fi
        holder_ends
    done
    check "$label: $3 \"$site_title\" window(s) afterwards ($(site_windows))" [ "$(site_windows)" = "$3" ]
}

same_shot() {  # same_shot FILE: the client area shows exactly what FILE holds
    client_shot "$work/now.png" && pictures_same "$work/now.png" "$1"
}

# The guide: its text copied whole starts with the language's heading and first sentence and ends
# with the attribution text.
attribution=$(tr -d '\r' <"$root/data/attribution.txt")
guide_copy_is() {  # guide_copy_is FILE HEADING FIRST-SENTENCE
    local text
    text=$(cat "$1")
    [[ $text == "$2"$'\n\n'"$3 "*$'\n\n'"$attribution" ]]
}
open_guide() {
    local guide
    click_guide
    guide=$(guide_window) || return 1
    dialog_geometry "$guide" 359 223
}
copy_guide() {  # copy_guide FILE: Ctrl+A then Ctrl+C in the guide's text
    copied_by ctrl+a ctrl+c >"$1"
}

# ======== English, the Greenwich example, the window's own buttons
store_site "" "" || { echo "FAILED: the store is cleared"; exit 1; }
start Orlendis-fixed-clock.exe
main_window >/dev/null || { echo "FAILED: the window did not open"; exit 1; }
client_shot "$work/example.png"
site_title="Observing site"

check "Set coordinates opens the dialog" open_site_dialog
check "the dialog opens over the window" over_the_window
picture dialog-site-en.png
focused=$(copied_by ctrl+c)
check "the latitude field has the focus with its text selected (Ctrl+C copies \"$focused\")" [ "$focused" = 51.47790 ]
check "the dialog's title, hint and labels are the English ones" \
    site_texts_are "Observing site" "Use decimal degrees. East and north are positive." \
    "Latitude  ±90°" "Longitude  ±180°"
check_fields "the example site opens as 51.47790 and 0.00000" 51.47790 0.00000
tray_while_open "the site dialog open" "$(gui_wait_window "^$site_title\$" 5)" 1

# ---- a second start while the dialog is open brings the dialog, not its disabled owner, forward,
# from behind a window of the test's own.
first_run=$last_run
dialog=$(gui_wait_window "^$site_title\$" 5)
in_front_of "before the second start" "$dialog"
start Orlendis-fixed-clock.exe
check "a second start while the dialog is open ends with 0" [ "$(exit_code "$last_run" 20)" = 0 ]
check "... and brings the dialog to the front" gui_raised 10 "$dialog" "$holder" "$(main_window 5)"
check "... active again" within 10 caption_is "$dialog" coloured
holder_ends
last_run=$first_run

# ---- Cancel, Escape and the close box end the dialog and change nothing
site_dialog_ready() { site_dialog_open || open_site_dialog; }
for way in Cancel Escape close-box; do
    check "$way: the dialog is open" site_dialog_ready
    dialog_click $latitude_field
    dialog_key ctrl+a
    dialog_type "12.5"
    dialog_click $longitude_field
    dialog_key ctrl+a
    dialog_type "-3"
    case $way in
        Cancel) dialog_click $cancel_button ;;
        Escape) dialog_key Escape ;;
        close-box) xdotool mousemove "$CLOSE_X" "$CLOSE_Y" sleep 0.2 click 1 ;;
    esac
    check "$way ends the dialog" site_dialog_gone
    check "$way stores nothing" [ "$(stored_value)" = none ]
    check "$way leaves the page as it was" same_shot "$work/example.png"
done

# ---- magnified, then: the field limit, invalid texts, and a save that returns to the full sky
magnify
check "a double-click magnifies the chart to the 16° field" shows_field 1
check "the dialog opens again" open_site_dialog
check_fields "after Cancel, Escape and the close box the fields still show the example" 51.47790 0.00000

dialog_click $latitude_field
dialog_key ctrl+a
dialog_type "12.3456789012345678901234"
check_latitude "a 25th typed character is dropped" 12.345678901234567890123
dialog_key End shift+Left
dialog_type "9"
check_latitude "typing over a selection at the limit replaces it" 12.345678901234567890129

dialog_key ctrl+a
dialog_type "N51"
dialog_click $longitude_field
dialog_key ctrl+a
dialog_type "5e1"
dialog_key Return
check "invalid texts in both fields: the English range message" message_is "Enter coordinates within the shown range."
check "... the dialog stays open" site_dialog_open
check "... nothing is stored" [ "$(stored_value)" = none ]
dialog_type "48.8566"  # goes to the field that has the focus
check_fields "... the focus is on the latitude field:" 48.8566 5e1
dialog_key Return
dialog_type " 2,3522 "
check_fields "with only the longitude invalid the focus is on the longitude field:" 48.8566 " 2,3522 "
dialog_key Return
check "Enter saves a valid site and ends the dialog" site_dialog_gone
expected=$(encoded 48.8566 " 2,3522 ")
check "the stored value is the 16 bytes of the typed site ($(stored_value))" \
    [ "$(stored_value)" = "$expected" -a ${#expected} = 32 ]
same_page "the page shows the new site at full sky" 0 --lat 48.8566 --lon 2.3522

# ---- the guide
check "Guide opens the guide" open_guide
check "the guide opens over the window" over_the_window
picture dialog-guide-en.png
copy_guide "$work/guide.txt"
check "Ctrl+A, Ctrl+C copies the English guide followed by the attribution" \
    guide_copy_is "$work/guide.txt" "Orlendis 1.0  |  Observing guide" \
    "Set your latitude and longitude to replace the Greenwich example."
dialog_type "typed over"
dialog_key BackSpace Delete ctrl+x ctrl+v ctrl+z
copy_guide "$work/guide-typed.txt"
check "typing, deleting, cutting and pasting change nothing in the guide" \
    cmp -s "$work/guide.txt" "$work/guide-typed.txt"
tray_while_open "the guide open" "$(guide_id)" 0
dialog_click 319 203
check "Close ends the guide" guide_gone
for way in Return Escape close-box; do
    check "$way: Guide opens the guide" open_guide
    case $way in
        Return) dialog_key Return ;;
        Escape) dialog_key Escape ;;
        close-box) xdotool mousemove "$CLOSE_X" "$CLOSE_Y" sleep 0.2 click 1 ;;
    esac
    check "$way ends the guide" guide_gone
done

quit_and_check "English"
start Orlendis-fixed-clock.exe
same_page "a restart shows the saved site" 0 --lat 48.8566 --lon 2.3522
quit_and_check "restart"

# ======== a registry write that fails: the message, and nothing changes
store_site REG_BINARY 0000000000c0464000000000005052c0 || fail "the store is seeded with 45.5 -73.25"
start Orlendis-failing-store.exe
main_window >/dev/null
same_page "the failing-store build shows the stored site" 0 --lat 45.5 --lon -73.25
magnify
check "the failing-store build magnifies the chart" shows_field 1 --lat 45.5 --lon -73.25
client_shot "$work/before.png"
check "the failing-store build: the dialog opens" open_site_dialog
check_fields "the stored site opens in the fields" 45.50000 -73.25000
dialog_click $latitude_field
dialog_key ctrl+a
dialog_type "10"
dialog_click $longitude_field
dialog_key ctrl+a
dialog_type "20"
dialog_click $save_button
check "a failed write shows its message" message_is "Windows could not save the observing site."
check "... the dialog stays open" site_dialog_open
dialog_click $cancel_button
check "... Cancel then ends it" site_dialog_gone
# Hidden to the tray and shown again, the window paints all of its page from the state.
check "... the close box hides the window" hide_to_tray
tray_icon_click 1
check "... and the page, painted anew, still shows the old site, still magnified" same_shot "$work/before.png"
quit_and_check "failing store"

# ======== Spanish, with a comma as decimal separator; the key deleted again
store_site "" "" || fail "the store is cleared before the Spanish start"
start Orlendis-fixed-clock.exe LANG=es_ES.UTF-8
main_window >/dev/null
export LANG=es_ES.UTF-8
same_page "with the key deleted a restart shows the Greenwich example again" 0 --spanish
site_title="Lugar de observación"
check "Fijar coordenadas opens the dialog" open_site_dialog
picture dialog-site-es.png
check "the dialog's title, hint and labels are the Spanish ones" \
    site_texts_are "Lugar de observación" "Grados decimales. Este y norte son positivos." \
    "Latitud  ±90°" "Longitud  ±180°"
check_fields "the example site opens as 51,47790 and 0,00000" 51,47790 0,00000
dialog_key Return
check "saving these texts unchanged succeeds" site_dialog_gone
expected=$(encoded 51,47790 0,00000)
check "... and stores them ($(stored_value))" [ "$(stored_value)" = "$expected" -a ${#expected} = 32 ]
same_page "... the page shows them as the observer's own site" 0 --lat 51.4779 --lon 0 --spanish
check "the dialog opens again" open_site_dialog
dialog_click $latitude_field
dialog_key ctrl+a
dialog_type "."
dialog_click $longitude_field
dialog_key ctrl+a
dialog_type "--5"
dialog_key Return
check "invalid texts in both fields: the Spanish range message" message_is "Revisa el intervalo de las coordenadas."
dialog_type "7"
check_fields "... the focus is on the latitude field:" 7 --5
dialog_key Escape
check "Escape ends it" site_dialog_gone
check "... and the stored value is as it was" [ "$(stored_value)" = "$expected" ]

check "Guía opens the guide" open_guide
picture dialog-guide-es.png
copy_guide "$work/guide.txt"
check "Ctrl+A, Ctrl+C copies the Spanish guide followed by the attribution" \
    guide_copy_is "$work/guide.txt" "Orlendis 1.0  |  Guía de observación" \
    "Introduce tu latitud y longitud para sustituir el ejemplo de Greenwich."
dialog_key Escape
check "Escape ends the guide" guide_gone
quit_and_check "Spanish"

tally_end
