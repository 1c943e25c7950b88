#!/usr/bin/env bash
# The Linux program as a screen reader reads it and as a keyboard alone drives it, on a virtual
# display inside a session bus of its own with its own accessibility bus: the page's texts in reading
# order in English and Spanish, the mode buttons' checked state, the chart as a Tab stop (arrow keys,
# Return, Escape) whose pictures equal the companion's renders, the find box (Ctrl+F, typing, Up,
# Down, Return, Escape; its named field, its list and its announced answers), the site dialog's
# named fields and its announced message, and answers to a screen reader right after a button's
# accessible action opened a dialog.
#
# accessibility_test.sh BUILD_DIR FIXED_PRESENT MOON_PRESENT, run inside dbus-run-session; the
# second instant is that of the test build with the Moon up.
set -uo pipefail
build=$1
present=$2
moon_present=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/desktop/desktop_lib.sh"
display_session_start 1920x1200 || exit 1
desktop_session_start
program=orlendis-fixed-clock

. "$root/tests/desktop/screen_reader_lib.sh"
page_size=1030x742
own_accessibility_bus || { fail "the accessibility bus gets a folder of its own"; tally_end; }

# tab_to ROLE<TAB>NAME: Tab until that object has the focus, at most 10 presses.
tab_to() {
    local presses
    for presses in $(seq 10); do
        xdotool key Tab
        wait_focus "$1" && return 0
    done
    return 1
}
wait_focus() {
    local deadline=$((SECONDS + 3))
    until [ "$(reader focus)" = "$1" ]; do [ $SECONDS -lt $deadline ] || return 1; sleep 0.1; done
}
window_count_is() {
    local deadline=$((SECONDS + 10))
    until [ "$(window_count "$1")" = "$2" ]; do [ $SECONDS -lt $deadline ] || return 1; sleep 0.1; done
}
chart=$'drawing area\tSky chart'
live=$'Live sky\tchecked\nTonight\tunchecked'
tonight=$'Live sky\tunchecked\nTonight\tchecked'

# ---- English: the page, the modes, then a session with the keyboard alone (no pointer event)
store_site
start $program
window_ready || { fail "the window opens"; tally_end; }
reads_page "the screen reader reads the page's texts in order, with headings of their levels and list items"
gui_geometry "$(main_window 5)" || fail "the window's place on the screen"
reads_boxes "each text is where the page draws it (the shortlist's rows in the side column, from y 410)" "$X" "$Y"
check "the Moon, 38 degrees below the horizon, is on neither the page nor its shortlist" \
    eval '! grep -q Moon "$work/expected.txt"'
reads "Live sky is checked at the start, Tonight is not" "$live" modes
# At 22:00 UTC on 1 January 2025 over Greenwich Mars, Jupiter, Uranus and Neptune are up (Venus and
# Saturn set in the evening); Jupiter and Sirius are the brightest objects, Neptune the faintest.
summary=$'Sky chart\nLIVE SKY, 22:00\n4 of 7 planets above the horizon\nBrightest: Jupiter, Sirius'
reads "at full sky the chart reads a summary: mode and time, the planets up, the two brightest" "$summary" chart

check "Tab reaches the chart" tab_to "$chart"
same_page "the focused chart has the companion's focus rim" 0 --chart-focus
sirius=$(awk -F'\t' '$6 == "Sirius" { print $1 " " $3 "," $4 }' < <("$build/orlendis-cli" tables bright))
read -r sirius_row sirius_centre <<<"$sirius"
hears "Right renames the focused chart: Jupiter, the brightest, first of the objects it walks" \
    $'name\tchart drawing area\tJupiter, 1 of 2,497' Right
reads "and the chart reads its card" $'Jupiter, 1 of 2,497\nAlt 60.3°    Az 180.1°' chart
hears "Right again renames it Sirius, the next fainter one" $'name\tchart drawing area\tSirius, 2 of 2,497' Right
# Sirius's card has a line more than Jupiter's: its label comes, every other stays the object it was.
check "one label comes for the card's line more, and none goes ($(heard children | tr '\t\n' ' |'))" \
    [ "$(heard children)" = $'page panel\tadd\tlabel\tHIP 32349    ·    V -1.44' ]
reads "the chart reads Sirius's card" $'Sirius, 2 of 2,497\nAlt 17.0°    Az 150.2°\nHIP 32349    ·    V -1.44' chart
same_page "the page after the keyboard's selection is the companion's page with --select of Sirius" 0 \
    --chart-focus --select "bright:$sirius_row"
reads_page "and the screen reader reads Sirius's card on the page" --chart-focus --select "bright:$sirius_row"
hears "End goes to the faintest object, Neptune, the last" $'name\tchart drawing area\tNeptune, 2,497 of 2,497' End
reads "whose card says what it takes to see it" \
    $'Neptune, 2,497 of 2,497\nAlt 8.2°    Az 255.8°\nUse binoculars or a telescope' chart
hears "Home goes to the brightest again" $'name\tchart drawing area\tJupiter, 1 of 2,497' Home
hears "Left from the brightest wraps to the faintest" $'name\tchart drawing area\tNeptune, 2,497 of 2,497' Left
hears "Right from the faintest wraps to the brightest, and Right again is Sirius" \
    $'name\tchart drawing area\tSirius, 2 of 2,497' Right Right
xdotool key Return
same_page "Return magnifies to the 16-degree field centred on Sirius" 1 --chart-focus --zoom 1 --centre "$sirius_centre"
reads "the magnified chart reads its field size" $'Sky chart\n16° field' chart
xdotool key Escape
same_page "Escape returns to the full sky, the chart keeping the focus" 0 --chart-focus
reads "the chart reads its summary again" "$summary" chart

# ---- The find box, by keyboard alone. At the fixed present the Moon stands 38 degrees below the
# horizon, Canopus never rises at Greenwich and Sirius is 17 degrees high.
find_field=$'text\tFind'
retype() { xdotool key ctrl+a && xdotool type --delay 40 "$1"; }  # the field's text replaced
highlighted_is() { [ "$(reader find | awk -F'\t' '$1 == "row" && $3 == "selected" { print $2 }')" = "$1" ]; }
xdotool key ctrl+f
check "Ctrl+F on the chart puts the focus in the find field, named Find" wait_focus "$find_field"
xdotool type --delay 40 '  Júpiter'
reads "typing Júpiter lists Jupiter, highlighted" $'field\tFind\t  Júpiter\nrow\tJupiter\tselected' find
# Pasted text of 10,000 characters: the field keeps its first 64, and the marks and the control
# character among them are no part of the name.
printf '\u200fsirius\a%s' "$(printf '\u202e%.0s' $(seq 9992))" >"$work/paste.txt"
clipboard_offer "$work/paste.txt" || fail "the 10,000 characters are on the clipboard"
clipboard=$CLIPBOARD_PID
xdotool key ctrl+a ctrl+v
kept=$(printf '\u200fsirius\\x07%s' "$(printf '\u202e%.0s' $(seq 56))")
reads "10,000 pasted characters: the field keeps 64 and finds Sirius in them" $'field\tFind\t'"$kept"$'\nrow\tSirius\tselected' find
kill "$clipboard" 2>/dev/null
retype moon
hears "Return on the Moon: the answer is announced as an alert, appearing with its text" \
    $'showing\tpage alert\tMoon is below the horizon (−38°)\t1' Return
reads "... and shows under the list, the chart unchanged" \
    $'field\tFind\tmoon\nrow\tMoon\tselected\nanswer\tMoon is below the horizon (−38°)' find
reads "... whose reading is the chart's still" "$summary" chart
retype canopus
hears "Canopus: it never rises here" $'showing\tpage alert\tCanopus never rises here\t1' Return
retype xyzzy
reads "a name of nothing: no row, and the answer says so" \
    $'field\tFind\txyzzy\nanswer\tNo object of that name' find
retype s
xdotool key Down Down
check "Down twice highlights the third row, Sirius (after the Sun and Saturn)" within 10 highlighted_is Sirius
xdotool key Tab
check "Tab goes on to the list, on its highlighted row" wait_focus $'list item\tSirius'
xdotool key ctrl+f
check "Ctrl+F on the list is the window's: the focus is back in the field" wait_focus "$find_field"
xdotool key Escape
check "Escape closes the box and gives the focus back to the chart" wait_focus "$chart"
reads "... the box is gone" closed find
same_page "... and the page is as before the box opened" 0 --chart-focus
xdotool key ctrl+f
xdotool type --delay 40 '  sirius'
hears "Return on Sirius: the chart takes the focus and is renamed Sirius" \
    $'name\tchart drawing area\tSirius, 2 of 2,497' Return
same_page "... Sirius selected as a click selects it" 0 --chart-focus --select "bright:$sirius_row"
reads "... and the chart reads its card" $'Sirius, 2 of 2,497\nAlt 17.0°    Az 150.2°\nHIP 32349    ·    V -1.44' chart
xdotool key ctrl+f
xdotool type --delay 40 orion
hears "Return on Orion: the chart is renamed Orion" $'name\tchart drawing area\tOrion' Return
same_page "... its figure highlighted on the full chart" 0 --chart-focus --select constellation:59
reads "... and the chart reads its card" $'Orion\nAlt 50.2°    Az 160.7°\nConstellation' chart
xdotool key Escape
same_page "Escape ends the highlight" 0 --chart-focus
xdotool key ctrl+f
xdotool type --delay 40 sirius
xdotool key Return Return
same_page "Return takes Sirius, and Return on the chart magnifies around it" 1 --chart-focus --zoom 1 --centre "$sirius_centre"
xdotool key ctrl+f
check "Ctrl+F over the magnified field" wait_focus "$find_field"
xdotool key Escape
check "Escape in the box closes the box only" wait_focus "$chart"
same_page "... and the field stays magnified" 1 --chart-focus --zoom 1 --centre "$sirius_centre"
xdotool key Escape
same_page "the next Escape returns to the full sky" 0 --chart-focus

# Full sky hides itself: the focus goes to the chart first.
xdotool key Home Return
reads "Home and Return magnify around Jupiter" $'Sky chart\n16° field' chart
check "Tab reaches Full sky" tab_to $'push button\tFull sky'
xdotool key space
check "Space on Full sky: the button hides, and the chart has the focus" wait_focus "$chart"
same_page "and the page is the full sky with the chart focused" 0 --chart-focus

# The modes: the state a screen reader hears changes once, where it changes; the new heading and
# time are announced.
check "Tab reaches Live sky" tab_to $'toggle button\tLive sky'
hears "Space on Live sky announces the heading and the chart time" $'announcement\tbutton toggle button\tLIVE SKY, 22:00' space
check "and Live sky, checked already, hears no change of its state ($(heard checked | tr '\t\n' ' |'))" \
    [ -z "$(heard checked)" ]
check "Tab reaches Tonight" tab_to $'toggle button\tTonight'
hears "Space on Tonight announces the evening's heading and time" \
    $'announcement\tbutton toggle button\tEVENING SKY, 17:25' space
check "Live sky is unchecked and Tonight checked, each once ($(heard checked | tr '\t\n' ' |'))" \
    [ "$(heard checked)" = $'button toggle button\tLive sky\t0\nbutton toggle button\tTonight\t1' ]
check "and the page's mode heading says EVENING SKY" eval '[ "$(heard text | grep -c "^page heading 2	EVENING SKY$")" = 1 ]'
reads "after Space on Tonight, Tonight is checked and Live sky is not" "$tonight" modes
same_page "and the page is the evening chart, the chart without the focus rim" 0 --mode tonight
reads_page "and the screen reader reads the evening page" --mode tonight
xdotool key shift+Tab
check "Shift+Tab reaches Live sky" wait_focus $'toggle button\tLive sky'
xdotool key space
reads "after Space on Live sky, Live sky is checked again" "$live" modes
same_page "and the page is the live sky again" 0

check "Tab reaches Set coordinates" tab_to $'push button\tSet coordinates'
xdotool key Return
check "Return opens the site dialog" window_count_is '^Observing site$' 1
reads "its fields are named by their labels" $'Longitude  ±180°\nLatitude  ±90°' fields
reads "before a message its alert is hidden and empty" $'hidden\t' alerts
reads "a rejected latitude's message: the alert appears with its text" \
    "appeared: Enter coordinates within the shown range." reject "Latitude  ±90°" 95 Save
reads "the same message again is inserted, and announced, again" \
    "inserted: Enter coordinates within the shown range." reject "Latitude  ±90°" 96 Save
xdotool key Escape
check "Escape closes the site dialog" window_count_is '^Observing site$' 0
check "and the focus is back on Set coordinates" wait_focus $'push button\tSet coordinates'
check "Tab reaches Guide" tab_to $'push button\tGuide'
xdotool key space
check "Space opens the guide" window_count_is '^Orlendis$' 2
xdotool key Escape
check "Escape closes the guide" window_count_is '^Orlendis$' 1
check "and the focus is back on Guide" wait_focus $'push button\tGuide'
same_page "after both dialogs the page is unchanged" 0

# A press through a button's accessible action, as voice control and switch access press: the
# screen reader's next reads, of the dialog that opened, answer at once (screen_reader.py allows
# each read 5 seconds).
reads "Guide pressed by its action: the guide answers the next read" "Orlendis 1.0  |  Observing guide" press Guide
check "the guide's Close, pressed by its action, closes it" eval 'reader close Close && window_count_is "^Orlendis$" 1'
reads "Set coordinates pressed by its action: the dialog answers the next read" \
    "$(printf '0.00000\nLongitude  ±180°\n51.47790\nLatitude  ±90°\nUse decimal degrees. East and north are positive.\n')" \
    press "Set coordinates"
check "its Cancel, pressed by its action, closes it" eval 'reader close Cancel && window_count_is "^Observing site$" 0'
close_main_window
check "the program ends with 0" [ "$(exit_code "$last_run")" = 0 ]

# ---- Spanish
start $program LANG=es_ES.UTF-8
window_ready || fail "the Spanish window opens"
LANG=es_ES.UTF-8 reads_page "under a Spanish locale the screen reader reads the Spanish page" --spanish
reads "the Spanish mode buttons: Cielo actual checked" $'Cielo actual\tchecked\nEsta noche\tunchecked' modes
xdotool key ctrl+f
check "Ctrl+F: the Spanish find field is named Buscar" wait_focus $'text\tBuscar'
xdotool type --delay 40 mars
reads "the English name finds Marte, first" $'field\tBuscar\tmars\nrow\tMarte\tselected\nrow\tMarsic\t-' find
xdotool key Return
LANG=es_ES.UTF-8 same_page "Return selects Mars on the Spanish page" 0 --spanish --chart-focus --select body:3
close_main_window
check "the Spanish program ends with 0" [ "$(exit_code "$last_run")" = 0 ]

# ---- The Moon up (full, 57 degrees high), in a test build of its own: the shortlist's first row,
# the arrow keys' first object, its card as the companion renders it and as a screen reader reads
# it (name, then the card's lines: position, phase, lit percentage, rising and setting).
present=$moon_present
start orlendis-moon-clock
window_ready || fail "the window with the Moon up opens"
reads_page "with the Moon up the screen reader reads its page"
check "... whose shortlist has the Moon first" \
    [ "$(awk -F'\t' '$1 == "list item" { print $2; exit }' "$work/expected.txt")" = "Moon   57°" ]
check "Tab reaches the chart" tab_to "$chart"
expected_texts "$work/moon.txt" --chart-focus --select moon
moon_card=$(awk -F'\t' '$1 == "chart" { print $2 "\\n" $3 }' "$work/moon.txt.all" | sed 's/\\n/\n/g')
check "the Moon's card gives its phase and lit percentage" \
    [ "$(sed -n 2,4p <<<"$moon_card")" = $'Alt 57.0°    Az 132.0°\nFull Moon\n100% lit' ]
check "and names it first of the objects the arrow keys walk ($(head -n 1 <<<"$moon_card"))" \
    eval '[[ "$(head -n 1 <<<"$moon_card")" == "Moon, 1 of "* ]]'
hears "Right renames the focused chart the Moon, which a screen reader speaks" \
    $'name\tchart drawing area\t'"$(head -n 1 <<<"$moon_card")" Right
reads "Right selects the Moon first, and the chart reads its card" "$moon_card" chart
same_page "the page is the companion's with the Moon selected" 0 --chart-focus --select moon
close_main_window
check "the program with the Moon up ends with 0" [ "$(exit_code "$last_run")" = 0 ]

check_gtk_quiet
tally_end
