#!/usr/bin/env bash
# Orlendis.exe under Wine as a screen reader and a keyboard-only user meet it. An MSAA client in
# another process (msaa-reader.exe) reads the page's texts and the chart, and they are the texts
# the companion's paint of the same state records (page-texts.exe), in English and in Spanish; the
# mode buttons read as pressed for the current mode; the dialogs' fields are named by their labels
# and the site dialog's message is announced as an alert; the buttons' accessible default action
# opens the dialogs without holding the caller. A session with keys alone (the pointer rests in
# the screen's corner) goes through the buttons and the chart, selects, magnifies, returns, finds
# objects by name in the find box (its field named Find, its rows, its answers announced as alerts),
# switches to Tonight and back and opens and closes both dialogs; its pictures are the companion's
# renders of the same states.
#
# accessibility_test.sh BUILD_DIR FIXED_PRESENT MOON_PRESENT
#   BUILD_DIR holds Orlendis-fixed-clock.exe, Orlendis-moon-clock.exe, msaa-reader.exe,
#   page-texts.exe and orlendis-cli.exe; FIXED_PRESENT and MOON_PRESENT are the present instants of
#   the two test builds (the second with the Moon up).
set -uo pipefail
build=$1
present=$2
moon_present=$3
english_lang=${LANG-}
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/e2e/e2e_lib.sh"
# The companion and the page-text printer run in the project's console prefix, as always.
ORLENDIS_WINEPREFIX= bash "$root/scripts/wine_prefix.sh" || exit 1
gui_session_start "$build/wineprefix-gui" 1920x1200 || exit 1

# ---- the two readers

# msaa ARGS...: the MSAA client in the program's Wine session; its lines in $work/msaa.txt. A
# client that does not end within 20 seconds counts as a program that stopped answering.
msaa() {
    rm -f "$work/msaa.txt"
    timeout 20 wine "$build/msaa-reader.exe" "$@" >"$work/msaa.raw" 2>/dev/null
    local status=$?
    tr -d '\r' <"$work/msaa.raw" >"$work/msaa.txt"
    return $status
}
# expected_reading [render options]: what the companion's paint of that state records, in
# $work/expected.txt: "text ROLE TEXT" lines, "chart NAME DESCRIPTION", "brightest KIND:I RA,DEC".
expected_reading() {
    rm -f "$work/expected.txt"
    ORLENDIS_WINEPREFIX= "$root/scripts/wine-run.sh" "$build/page-texts.exe" --now "$present" \
        --size "${CLIENT_WIDTH}x$CLIENT_HEIGHT" "$@" --out "$work/texts.png" >"$work/expected.raw" 2>/dev/null &&
        tr -d '\r' <"$work/expected.raw" | grep -v '\.png$' >"$work/expected.txt" && grep -q '^text' "$work/expected.txt"
}
# What a screen reader should read on the page: each text as MSAA shows it (a shortlist row as a
# list item, any other text as static text), then the chart as a graphic with its name and
# description; and what it does read: the page object's simple children.
expected_view() {
    awk -F'\t' '$1 == "text" { print ($2 == "Row" ? "list item" : "static text") "\t" $3 }
                $1 == "chart" { print "graphic\t" $2 "\t" $3 }' "$work/expected.txt"
}
shown_view() {
    awk -F'\t' '$1 == "text" { if ($2 == "graphic") print $2 "\t" $4 "\t" $5; else print $2 "\t" $4 }' "$work/msaa.txt"
}
view_matches() { msaa page && [ "$(shown_view)" = "$(expected_view)" ]; }
# reads_as LABEL [render options]: within 15 seconds the screen reader's view of the page is the
# page of that state; otherwise prints both.
reads_as() {
    local label=$1
    shift
    expected_reading "$@" || { fail "$label: the page's texts from the companion's paint"; return; }
    if within 15 view_matches; then
        pass "$label ($(grep -c '^text' "$work/expected.txt") texts and the chart)"
    else
        fail "$label" "expected:" "$(expected_view)" "read:" "$(shown_view)"
    fi
}

# The keyboard stop that has the focus, as the reader sees it: a button's name or "chart".
focused_stop() {
    msaa page || return 1
    awk -F'\t' '$1 == "button" && $3 ~ /(^|,)focused/ { print $4 } $1 == "chart" && $3 ~ /(^|,)focused/ { print "chart" }' \
        "$work/msaa.txt"
}
focus_is() { [ "$(focused_stop)" = "$1" ]; }
# pressed_buttons: the names of the buttons that read as pressed, one a line.
pressed_buttons() {
    msaa page && awk -F'\t' '$1 == "button" && $3 ~ /(^|,)pressed/ { print $4 }' "$work/msaa.txt"
}
pressed_is() { [ "$(pressed_buttons)" = "$1" ]; }

# ---- keys alone: they go to the X window that has the input focus; the pointer stays away
key() { xdotool key --delay 120 "$@"; }
focus_window() {  # focus_window ID: the X input focus on that window, as a window manager gives it
    xdotool windowfocus "$1"
}
# tab_to NAME: Tab until that stop has the focus (at most 7 presses); prints the stops visited.
# Each Tab is waited for: the focus must move off the stop it was on.
focus_moved_from() { stop=$(focused_stop) && [ -n "$stop" ] && [ "$stop" != "$1" ]; }
tab_to() {
    local i stop before
    for i in 1 2 3 4 5 6 7; do
        before=$(focused_stop)
        key Tab
        within 5 focus_moved_from "$before" || { echo "(the focus stayed on ${before:-the window})"; return 1; }
        echo "$stop"
        [ "$stop" = "$1" ] && return 0
    done
    return 1
}

# The guide's title is the main window's: it is the window of that name well narrower than the page.
guide_id() {
    local id
    for id in $(gui_windows '^Orlendis$'); do
        gui_geometry "$id" || continue
        [ "$WIDTH" -lt $((CLIENT_WIDTH * 3 / 4)) ] && { echo "$id"; return 0; }
    done
    return 1
}
guide_open() { guide_id >/dev/null; }

# ======== English: the page as read, a keyboard-only session
store_site "" "" || { echo "FAILED: the store is cleared"; exit 1; }
xdotool mousemove 1919 1199
start Orlendis-fixed-clock.exe
outer=$(main_window) || { echo "FAILED: the window did not open"; exit 1; }
client_shot "$work/full-sky.png"
reads_as "the screen reader reads the English page's texts, rows and chart"
check "the Moon, 38 degrees below the horizon, is on neither the page nor its shortlist" \
    eval '! grep -q Moon "$work/expected.txt"'
page_object_is() { msaa page && awk -F'\t' '$1 == "page" { print $2 "|" $4 }' "$work/msaa.txt" | grep -qx 'client|Orlendis'; }
check "the page object is the window's client area, named Orlendis" page_object_is
check "Live sky reads as pressed, Tonight not (pressed: $(pressed_buttons | tr '\n' ' '))" pressed_is "Live sky"

# The program's change events, heard from another process for the rest of the session.
timeout 620 wine "$build/msaa-reader.exe" events 600 >"$work/events.raw" 2>/dev/null &
listener=$!
heard() { tr -d '\r' 2>/dev/null <"$work/events.raw" | grep -qxF "$1"; }  # heard LINE
within 15 heard listening || fail "the event listener starts"

focus_window "$outer"
visited=$(tab_to chart | tr '\n' '|')
check "Tab goes Live sky, Tonight, Set coordinates, Guide, then the chart ($visited)" \
    [ "$visited" = "Live sky|Tonight|Set coordinates|Guide|chart|" ]
same_page "the chart with the focus shows its rim as the companion renders it" 0 --chart-focus
check "... and a screen reader hears the focus move to the chart" within 10 heard $'event\tfocus\tOrlendis.ChartFocus.1\t0\tSky chart'

expected_reading || fail "the companion's paint names the brightest object"
read -r _ brightest brightest_at < <(grep '^brightest' "$work/expected.txt")
key Right
reads_as "an arrow key selects the brightest object ($brightest): the page reads as its card" --select "$brightest" --chart-focus
same_page "... and shows the page the companion renders with $brightest selected" 0 --select "$brightest" --chart-focus
selected=$(awk -F'\t' '$1 == "chart" { print $2 }' "$work/expected.txt")
check "... and the chart's new name, $selected, is announced on the chart's stop" \
    within 10 heard $'event\tname\tOrlendis.ChartFocus.1\t0\t'"$selected"
check "... and the page's children, a card now in place of the shortlist, as reordered" \
    within 10 heard $'event\treorder\tOrlendis.Chart.1\t0\tOrlendis'
key Left Right
reads_as "Left then Right come back to it" --select "$brightest" --chart-focus

key Return
same_page "Return magnifies around it as a double-click does" 1 --zoom 1 --centre "$brightest_at" --chart-focus
reads_as "... and the magnified page reads with its field size" --zoom 1 --centre "$brightest_at" --chart-focus
key Escape
same_page "Escape returns to the full sky, the chart still focused" 0 --chart-focus

# ---- the find box by keys alone. At the fixed present the Moon is 38 degrees below the horizon,
# Canopus never rises at Greenwich and Sirius (row 1419) is 17 degrees high.
# find_view: the field as the reader sees it (its name, its text, "focused" when it has the focus)
# and the list's rows ("selected" for the highlighted one).
find_view() {
    msaa page && awk -F'\t' '$1 == "field" { print "field\t" $4 "\t" $6 ($3 ~ /(^|,)focused/ ? "\tfocused" : "") }
                             $1 == "row" { print "row\t" $4 ($3 ~ /(^|,)selected/ ? "\tselected" : "") }' "$work/msaa.txt"
}
find_is() { [ "$(find_view)" = "$1" ]; }
list_focused() { msaa page && awk -F'\t' '$1 == "list" && $3 ~ /(^|,)focused/ { found = 1 } END { exit !found }' "$work/msaa.txt"; }
retype() { key ctrl+a && xdotool type --delay 60 "$1"; }  # the field's text replaced
sirius_at=101.2872,-16.7161
key ctrl+f
check "Ctrl+F on the chart puts the focus in the find field, named Find" within 10 find_is $'field\tFind\t\tfocused'
xdotool type --delay 60 '  Júpiter'
check "typing Júpiter lists Jupiter, highlighted" within 10 find_is $'field\tFind\t  Júpiter\tfocused\nrow\tJupiter\tselected'
# Pasted text of 10,000 characters: the field keeps its first 64, and the marks and the control
# character among them are no part of the name.
printf '\u200fsirius\a%s' "$(printf '\u202e%.0s' $(seq 9992))" >"$work/paste.txt"
xclip -selection clipboard -quiet -i "$work/paste.txt" >/dev/null 2>&1 &
clipboard=$!
key ctrl+a ctrl+v
kept=$(printf '\u200fsirius\\x07%s' "$(printf '\u202e%.0s' $(seq 56))")
check "10,000 pasted characters: the field keeps 64 and finds Sirius in them" \
    within 10 find_is $'field\tFind\t'"$kept"$'\tfocused\nrow\tSirius\tselected'
kill "$clipboard" 2>/dev/null
retype moon
key Return
check "Return on the Moon: its answer is announced as an alert" \
    within 10 heard $'event\talert\tStatic\t0\tMoon is below the horizon (−38°)'
retype canopus
key Return
check "... and on Canopus: it never rises here" within 10 heard $'event\talert\tStatic\t0\tCanopus never rises here'
retype s
key Down Down
check "Down twice highlights the third row, Sirius" within 10 eval 'find_view | grep -qx "$(printf "row\tSirius\tselected")"'
check "... and a screen reader hears the selection move to it" within 10 heard $'event\tselection\tListBox\t3\tSirius'
key Tab
check "Tab goes on to the list" within 10 list_focused
key ctrl+f
check "Ctrl+F on the list is the window's: the field has the focus again" \
    within 10 eval 'find_view | grep -q "^field.*focused$"'
key Escape
check "Escape closes the box and gives the focus back to the chart" within 10 focus_is chart
check "... the box is gone" eval '! grep -q "^field" "$work/msaa.txt"'
same_page "... and the page is as it was" 0 --chart-focus
key ctrl+f
xdotool type --delay 60 sirius
key Return
same_page "Return on Sirius selects it as a click on it does" 0 --select bright:1419 --chart-focus
reads_as "... and the page reads as its card" --select bright:1419 --chart-focus
check "... and the chart, which has the focus, announces its new name" \
    within 10 heard $'event\tname\tOrlendis.ChartFocus.1\t0\tSirius'
key ctrl+f
xdotool type --delay 60 orion
key Return
same_page "Return on Orion highlights its figure on the full chart" 0 --select constellation:59 --chart-focus
reads_as "... and the page reads as its card" --select constellation:59 --chart-focus
key Escape
same_page "Escape ends the highlight" 0 --chart-focus
key ctrl+f
xdotool type --delay 60 sirius
key Return Return
same_page "Sirius taken, Return on the chart magnifies around it" 1 --zoom 1 --centre "$sirius_at" --chart-focus
key ctrl+f
check "Ctrl+F over the magnified field" within 10 eval 'find_view | grep -q "^field.*focused$"'
key Escape
check "Escape in the box closes the box only: the chart has the focus" within 10 focus_is chart
same_page "... and the field stays magnified" 1 --zoom 1 --centre "$sirius_at" --chart-focus
key Escape
same_page "the next Escape returns to the full sky" 0 --chart-focus

visited=$(tab_to Tonight | tr '\n' '|')
check "from the chart Tab goes on to Live sky and Tonight ($visited)" [ "$visited" = "Live sky|Tonight|" ]
key space
check "Space on Tonight: Tonight reads as pressed, Live sky not" within 10 pressed_is Tonight
same_page "... and the page is the companion's Tonight page" 0 --mode tonight
check "... both mode buttons announced their state" \
    eval 'within 10 heard "$(printf "event\tstate\tButton\t0\tTonight")" && heard "$(printf "event\tstate\tButton\t0\tLive sky")"'
key shift+Tab
check "Shift+Tab goes back to Live sky" within 10 focus_is "Live sky"
key space
check "Space on Live sky: Live sky reads as pressed again" within 10 pressed_is "Live sky"
same_page "... and the page is the Live sky page again" 0

# ---- both dialogs by keyboard: Set coordinates, its fields' names and its message
visited=$(tab_to "Set coordinates" | tr '\n' '|')
check "Tab reaches Set coordinates ($visited)" [ "$visited" = "Tonight|Set coordinates|" ]
key space
if dialog=$(gui_wait_window '^Observing site$' 10); then
    pass "Space on Set coordinates opens the site dialog"
    msaa dialog "Observing site"
    fields=$(awk -F'\t' '$2 == "editable text" { print $4 }' "$work/msaa.txt" | tr '\n' '|')
    check "its fields are named by their labels ($fields)" [ "$fields" = "Latitude  ±90°|Longitude  ±180°|" ]
    focus_window "$dialog"
    xdotool type --delay 40 "N51"
    key Return
    check "a refused site's message is announced as an alert" \
        within 10 heard $'event\talert\tStatic\t0\tEnter coordinates within the shown range.'
    key Escape
    check "Escape closes the site dialog" gui_wait_gone '^Observing site$' 10
else
    fail "Space on Set coordinates opens the site dialog"
fi
# The closed dialog leaves the keyboard with the window, as before: Tab starts again at Live sky.
visited=$(tab_to Guide | tr '\n' '|')
check "Tab reaches Guide ($visited)" [ "$visited" = "Live sky|Tonight|Set coordinates|Guide|" ]
# An arrow key on a button does what it did before the chart had a stop (under Wine: nothing); it
# does not take the focus to the chart, so Space after it still presses Guide.
key Right space
check "Right, then Space on Guide opens the guide" within 10 guide_open
key Escape
check "Escape closes the guide" within 10 eval '! guide_open'
same_page "after both dialogs the page is as it was" 0

# ---- the buttons' accessible default action, as voice control and switch access use it
for button in Guide "Set coordinates"; do
    msaa press "$button"
    status=$?
    read -r _ result took < <(grep '^pressed' "$work/msaa.txt")
    read -r _ answered_name answered_took < <(grep '^answered' "$work/msaa.txt" | tr '\t' ' ')
    check "$button's default action returns at once (status $status, result ${result:-none}, ${took:-?} ms)" \
        [ "$status" = 0 -a "${result:-}" = 0 ] && [ "${took:-99999}" -lt 5000 ]
    check "... and the program answers the next request while the dialog is open ($answered_name, ${answered_took:-?} ms)" \
        [ "${answered_name:-}" = Orlendis ] && [ "${answered_took:-99999}" -lt 5000 ]
    if [ "$button" = Guide ]; then
        check "... the guide opens" within 10 guide_open
        focus_window "$(guide_id)"
        key Escape
        check "... and closes with Escape" within 10 eval '! guide_open'
    else
        if dialog=$(gui_wait_window '^Observing site$' 10); then
            pass "... the site dialog opens"
            focus_window "$dialog"
            key Escape
            check "... and closes with Escape" gui_wait_gone '^Observing site$' 10
        else
            fail "... the site dialog opens"
        fi
    fi
done
kill "$listener" 2>/dev/null
wait "$listener" 2>/dev/null
quit_and_check "English"

# ======== Spanish
start Orlendis-fixed-clock.exe LANG=es_ES.UTF-8
main_window >/dev/null || fail "the Spanish window opens"
client_shot "$work/spanish.png"
export LANG=es_ES.UTF-8
reads_as "a Spanish user's screen reader reads the Spanish page" --spanish
check "Cielo actual reads as pressed" pressed_is "Cielo actual"
focus_window "$(main_window)"
key ctrl+f
check "Ctrl+F: the Spanish find field is named Buscar" within 10 find_is $'field\tBuscar\t\tfocused'
xdotool type --delay 60 mars
check "the English name finds Marte, first" \
    within 10 find_is $'field\tBuscar\tmars\tfocused\nrow\tMarte\tselected\nrow\tMarsic'
key Return
same_page "Return selects Mars on the Spanish page" 0 --spanish --select body:3 --chart-focus
quit_and_check "Spanish"

# ======== The Moon up (full, 57 degrees high), in a test build of its own: the shortlist's first
# row, the arrow keys' first object, its card as the companion renders it and as a screen reader
# reads it (the chart's name, and its description with the phase and the lit percentage).
present=$moon_present
export LANG=$english_lang
start Orlendis-moon-clock.exe
outer=$(main_window) || fail "the window with the Moon up opens"
reads_as "with the Moon up the screen reader reads its page"
check "... whose shortlist has the Moon first" \
    [ "$(awk -F'\t' '$1 == "text" && $2 == "Row" { print $3; exit }' "$work/expected.txt")" = "Moon   57°" ]
focus_window "$outer"
visited=$(tab_to chart | tr '\n' '|')
check "Tab reaches the chart ($visited)" eval '[[ "$visited" == *"chart|" ]]'
key Right
reads_as "an arrow key selects the Moon first: the chart reads as its card" --select moon --chart-focus
moon_chart=$(awk -F'\t' '$1 == "chart" { print $2 "|" $3 }' "$work/expected.txt")
check "... named Moon, with its phase and lit percentage ($moon_chart)" \
    eval '[[ "$moon_chart" == "Moon|Alt 57.0°    Az 132.0°\\nFull Moon\\n100% lit\\nRises "* ]]'
same_page "... and the page is the companion's with the Moon selected" 0 --select moon --chart-focus
quit_and_check "with the Moon up"

tally_end
