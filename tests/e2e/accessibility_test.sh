#!/usr/bin/env bash
# Orlendis.exe under Wine as a screen reader and a keyboard-only user meet it. An MSAA client in
# Orlendis.exe under Wine as a screen reader and a keyboard-only user meet it. An MSAA client in
# another process (msaa-reader.exe) reads the page's texts (headings with their levels, each where
# it is drawn) and the chart, and they are the texts the companion's paint of the same state
# records (page-texts.exe), in English and in Spanish; the chart is in the tree once; at full sky
# it reads a summary of the sky, with a selection the object's place among those the arrow keys
# walk, in the order of a table written here; the mode buttons read as pressed for the current
# mode, and a mode command's new heading and time are announced; the dialogs' fields are named by
# their labels and the site dialog's message line is an alert that announces its message; the
# buttons' accessible default action opens the dialogs without holding the caller, and no press
# reaches the window while a dialog covers it. A session with keys alone (the pointer rests in the
# screen's corner) goes through the buttons and the chart, selects, magnifies, returns (also with
# Full sky, which hands the focus to the chart), finds objects by name in the find box (its field
# named Find, its rows, its answers announced by an alert), switches to Tonight and back with
# Return and Space, and opens and closes both dialogs, the focus coming back to the button that
# opened them; its pictures are the companion's renders of the same states. A mouse user's dialog
# gives the focus back too, with no focus rectangle drawn. The interface the readers call stays
# registered with Wine's COM while the window lives.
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
# The find box is typed an accented name (the map is the server's US one).
bind_spare_key uacute Uacute || { echo "FAILED: ú is put on the keyboard map"; exit 1; }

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
# $work/expected.txt: "text ROLE TEXT X Y W H" lines, "chart NAME DESCRIPTION", and with --select
# "selected RA,DEC".
expected_reading() {
    rm -f "$work/expected.txt"
    ORLENDIS_WINEPREFIX= "$root/scripts/wine-run.sh" "$build/page-texts.exe" --now "$present" \
        --size "${CLIENT_WIDTH}x$CLIENT_HEIGHT" "$@" --out "$work/texts.png" >"$work/expected.raw" 2>/dev/null &&
        tr -d '\r' <"$work/expected.raw" | grep -v '\.png$' >"$work/expected.txt" && grep -q '^text' "$work/expected.txt"
}
# What a screen reader should read on the page: each text as MSAA shows it (the title a heading of
# level 1, h1, the cards' headings h2, the selected object's name h3, a shortlist row a list item,
# any other text static text), then the chart as a graphic with its name and description; and what
# it does read: the page object's simple children.
expected_view() {
    awk -F'\t' '$1 == "text" { role = $2 == "Row" ? "list item" : "static text"
                               if ($2 == "Title") role = "h1"
                               if ($2 == "Heading") role = "h2"
                               if ($2 == "ObjectName") role = "h3"
                               print role "\t" $3 }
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
# The chart's name as the screen reader reads it; chart_reads NAME DESCRIPTION (new lines as \n).
chart_name() { msaa page && awk -F'\t' '$1 == "text" && $2 == "graphic" { print $4 }' "$work/msaa.txt"; }
chart_named() { [ "$(chart_name)" = "$1" ]; }
chart_reads() {
    msaa page && [ "$(awk -F'\t' '$1 == "text" && $2 == "graphic" { print $4 "|" $5 }' "$work/msaa.txt")" = "$1|$2" ]
}
# Where the screen reader finds each text of the page (the last read), and where the companion's
# paint (the last expected reading) draws it, on the screen: X Y WIDTH HEIGHT, a line each.
read_boxes() { awk -F'\t' -v OFS='\t' '$1 == "text" && $2 != "graphic" { print $4, $7, $8, $9, $10 }' "$work/msaa.txt"; }
drawn_boxes() {
    awk -F'\t' -v OFS='\t' -v x="$CLIENT_X" -v y="$CLIENT_Y" '$1 == "text" { print $3, $4 + x, $5 + y, $6, $7 }' \
        "$work/expected.txt"
}
# The page's children as it counts them: its texts, the chart, and the command buttons' windows.
child_count() { awk -F'\t' '$1 == "children" { print $2 }' "$work/msaa.txt"; }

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
reads_as "the screen reader reads the English page's texts, headings with their levels, rows and chart"
check "each text is where the page draws it" eval '[ "$(read_boxes)" = "$(drawn_boxes)" ] || { diff <(drawn_boxes) <(read_boxes); false; }'
texts=$(grep -c '^text' "$work/expected.txt")
check "the page has its $texts texts, the chart once and the five buttons as children ($(child_count))" \
    [ "$(child_count)" = $((texts + 1 + 5)) ]
check "the Moon, 38 degrees below the horizon, is on neither the page nor its shortlist" \
    eval '! grep -q Moon "$work/expected.txt"'
page_object_is() { msaa page && awk -F'\t' '$1 == "page" { print $2 "|" $4 }' "$work/msaa.txt" | grep -qx 'client|Orlendis'; }
check "the page object is the window's client area, named Orlendis" page_object_is
check "Live sky reads as pressed, Tonight not (pressed: $(pressed_buttons | tr '\n' ' '))" pressed_is "Live sky"
# At 22:00 UTC on 1 January 2025 over Greenwich Mars, Jupiter, Uranus and Neptune are up (Venus and
# Saturn set in the evening). The objects the arrow keys walk, brightest first: Jupiter (body 4),
# then Sirius; Neptune (body 7, magnitude 7.8, fainter than any star of the bright-star table) last.
summary='LIVE SKY, 10:00 PM\n4 of 7 planets above the horizon\nBrightest: Jupiter, Sirius'
check "at full sky the chart reads a summary: the mode and time, the planets up, the brightest two" \
    chart_reads "Sky chart" "$summary"

# The program's change events, heard from another process for the rest of the session. A step's
# events are those after the mark taken before it.
timeout 620 wine "$build/msaa-reader.exe" events 600 >"$work/events.raw" 2>/dev/null &
listener=$!
events_mark() { mark=$(tr -d '\r' 2>/dev/null <"$work/events.raw" | wc -l); }
events_since_mark() { tr -d '\r' 2>/dev/null <"$work/events.raw" | tail -n +$((mark + 1)); }
heard() { events_since_mark | grep -qxF "$1"; }  # heard LINE
# heard_object EVENT CLASS CHILD ROLE NAME: that event from that object, whatever its description
# read afterwards.
heard_object() { events_since_mark | cut -f1-6 | grep -qxF "$(printf 'event\t%s\t%s\t%s\t%s\t%s' "$@")"; }
mark=0
within 15 heard listening || fail "the event listener starts"
jupiter=body:4 neptune=body:7
jupiter_card='Alt 60.3°    Az 180.1°'

focus_window "$outer"
events_mark
visited=$(tab_to chart | tr '\n' '|')
check "Tab goes Live sky, Tonight, Set coordinates, Guide, then the chart ($visited)" \
    [ "$visited" = "Live sky|Tonight|Set coordinates|Guide|chart|" ]
same_page "the chart with the focus shows its rim as the companion renders it" 0 --chart-focus
check "... and a screen reader hears the focus move to the chart, with its summary" \
    within 10 heard $'event\tfocus\tOrlendis.ChartFocus.1\t0\tgraphic\tSky chart\t'"$summary"

events_mark
key Right
reads_as "Right selects the brightest object, Jupiter: the page reads as its card" --select $jupiter --chart-focus
check "... and the chart reads it first of the 2,497 objects ($(chart_name))" chart_named "Jupiter, 1 of 2,497"
same_page "... and shows the page the companion renders with Jupiter selected" 0 --select $jupiter --chart-focus
check "... and the chart's new name is announced on the chart's stop" \
    within 10 heard $'event\tname\tOrlendis.ChartFocus.1\t0\tgraphic\tJupiter, 1 of 2,497\t'"$jupiter_card"
check "... and the page's children, a card now in place of the shortlist, as reordered" \
    within 10 heard $'event\treorder\tOrlendis.Chart.1\t0\tclient\tOrlendis\t'
key Left
check "Left from the brightest wraps to the faintest, Neptune ($(chart_name))" within 10 chart_named "Neptune, 2,497 of 2,497"
reads_as "... whose card the page reads" --select $neptune --chart-focus
key Right
check "Right from it comes back to Jupiter ($(chart_name))" within 10 chart_named "Jupiter, 1 of 2,497"
key End
check "End goes to the faintest ($(chart_name))" within 10 chart_named "Neptune, 2,497 of 2,497"
key Home
check "Home to the brightest ($(chart_name))" within 10 chart_named "Jupiter, 1 of 2,497"
expected_reading --select $jupiter || fail "Jupiter's direction from the companion's paint"
read -r _ jupiter_at < <(grep '^selected' "$work/expected.txt")

key Return
same_page "Return magnifies around it as a double-click does" 1 --zoom 1 --centre "$jupiter_at" --chart-focus
reads_as "... and the magnified page reads with its field size" --zoom 1 --centre "$jupiter_at" --chart-focus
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
clipboard_offer "$work/paste.txt" || fail "the 10,000 characters are on the clipboard"
clipboard=$CLIPBOARD_PID
key ctrl+a ctrl+v
kept=$(printf '\u200fsirius\\x07%s' "$(printf '\u202e%.0s' $(seq 56))")
check "10,000 pasted characters: the field keeps 64 and finds Sirius in them" \
    within 10 find_is $'field\tFind\t'"$kept"$'\tfocused\nrow\tSirius\tselected'
kill "$clipboard" 2>/dev/null
retype moon
events_mark
key Return
check "Return on the Moon: its answer is announced by an alert" \
    within 10 heard $'event\talert\tStatic\t0\talert\tMoon is below the horizon (−38°)\t'
retype canopus
events_mark
key Return
check "... and on Canopus: it never rises here" within 10 heard $'event\talert\tStatic\t0\talert\tCanopus never rises here\t'
retype s
events_mark
key Down Down
check "Down twice highlights the third row, Sirius" within 10 eval 'find_view | grep -qx "$(printf "row\tSirius\tselected")"'
check "... and a screen reader hears the selection move to it" within 10 heard_object selection ListBox 3 "list item" Sirius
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
events_mark
key Return
same_page "Return on Sirius selects it as a click on it does" 0 --select bright:1419 --chart-focus
reads_as "... and the page reads as its card" --select bright:1419 --chart-focus
check "... and the chart, which has the focus, announces its new name" \
    within 10 heard_object name Orlendis.ChartFocus.1 0 graphic "Sirius, 2 of 2,497"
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

# Full sky hides itself once pressed: the focus goes to the chart first.
key Home Return
same_page "Home and Return magnify around Jupiter again" 1 --zoom 1 --centre "$jupiter_at" --chart-focus
visited=$(tab_to "Full sky" | tr '\n' '|')
check "Tab reaches Full sky ($visited)" [ "$visited" = "Live sky|Tonight|Set coordinates|Full sky|" ]
key space
check "Space on Full sky: the button hides, and the chart has the focus ($(focused_stop))" within 10 focus_is chart
same_page "... and the page is the full sky with the chart focused" 0 --chart-focus

visited=$(tab_to Tonight | tr '\n' '|')
check "from the chart Tab goes on to Live sky and Tonight ($visited)" [ "$visited" = "Live sky|Tonight|" ]
events_mark
key Return
check "Return on Tonight presses it: Tonight reads as pressed, Live sky not" within 10 pressed_is Tonight
same_page "... and the page is the companion's Tonight page" 0 --mode tonight
check "... both mode buttons announced their state" \
    eval 'within 10 heard_object state Button 0 client Tonight && heard_object state Button 0 client "Live sky"'
check "... and Tonight's description announces the new heading and time" \
    within 10 heard $'event\tdescription\tButton\t0\tclient\tTonight\tEVENING SKY, 5:25 PM'
key shift+Tab
check "Shift+Tab goes back to Live sky, whose description is its own again" \
    eval 'within 10 focus_is "Live sky" && heard "$(printf "event\tdescription\tButton\t0\tclient\tTonight\t")"'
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
    check "its message line is an alert" grep -q $'^control\talert\t' "$work/msaa.txt"
    focus_window "$dialog"
    xdotool type --delay 40 "N51"
    events_mark
    key Return
    check "a refused site's message is announced by the alert" \
        within 10 heard $'event\talert\tStatic\t0\talert\tEnter coordinates within the shown range.\t'
    # A press of the covered window's buttons, as voice control makes it, is refused; none waits
    # to run once the dialog closes.
    msaa press Guide
    read -r _ refused _ < <(grep '^pressed' "$work/msaa.txt")
    check "Guide's default action is refused while the dialog covers the window (${refused:-none})" \
        [ "${refused:-0}" = -2147467259 ]
    key Escape
    check "Escape closes the site dialog, with no guide over it" \
        eval 'gui_wait_gone "^Observing site$" 10 && ! guide_open'
    check "and the focus is back on Set coordinates ($(focused_stop))" within 10 focus_is "Set coordinates"
else
    fail "Space on Set coordinates opens the site dialog"
fi
visited=$(tab_to Guide | tr '\n' '|')
check "Tab reaches Guide, Full sky being hidden ($visited)" [ "$visited" = "Guide|" ]
# An arrow key on a button does what it did before the chart had a stop (under Wine: nothing); it
# does not take the focus to the chart, so Return after it still presses Guide.
key Right Return
if within 10 guide_open; then
    pass "Right, then Return on Guide opens the guide"
    key Escape
    check "Escape closes the guide" within 10 eval '! guide_open'
    check "and the focus is back on Guide ($(focused_stop))" within 10 focus_is Guide
else
    fail "Right, then Return on Guide opens the guide"
fi
same_page "after both dialogs the page is as it was" 0

# ---- the buttons' accessible default action, as voice control and switch access use it
for button in Guide "Set coordinates"; do
    msaa press "$button"
    status=$?
    read -r _ result took < <(grep '^pressed' "$work/msaa.txt")
    read -r _ answered_name answered_took answered_during < <(grep '^answered' "$work/msaa.txt" | tr '\t' ' ')
    check "$button's default action returns at once (status $status, result ${result:-none}, ${took:-?} ms)" \
        eval '[ "$status" = 0 ] && [ "${result:-}" = 0 ] && [ "${took:-99999}" -lt 5000 ]'
    check "... and the program answers a request while the dialog is open ($answered_name, ${answered_took:-?} ms, ${answered_during:-?})" \
        eval '[ "${answered_name:-}" = Orlendis ] && [ "${answered_took:-99999}" -lt 5000 ] && [ "${answered_during:-}" = dialog ]'
    if [ "$button" = Guide ]; then
        if within 10 guide_open; then
            pass "... the guide opens"
            focus_window "$(guide_id)"
            key Escape
            check "... and closes with Escape" within 10 eval '! guide_open'
        else
            fail "... the guide opens"
        fi
    elif dialog=$(gui_wait_window '^Observing site$' 10); then
        pass "... the site dialog opens"
        focus_window "$dialog"
        key Escape
        check "... and closes with Escape" gui_wait_gone '^Observing site$' 10
    else
        fail "... the site dialog opens"
    fi
done
# Two presses at once, as a repeated voice command makes them: the first opens the guide, the second
# finds the window covered, and one Escape leaves no guide.
msaa press Guide Guide
check "two quick presses of Guide's action return at once ($(grep -c '^pressed' "$work/msaa.txt") answers)" \
    eval '[ "$(grep -c "^pressed" "$work/msaa.txt")" = 2 ]'
if within 10 guide_open; then
    pass "... and open the guide"
    focus_window "$(guide_id)"
    key Escape
    check "... once: one Escape closes it" within 10 eval '! guide_open'
else
    fail "... and open the guide"
fi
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
# reads it (the chart's name, and its description with the phase and the lit percentage). First a
# mouse user's guide, in the fresh window: the focus comes back to Guide, with no focus rectangle.
present=$moon_present
export LANG=$english_lang
# With Wine's COM trace, which shows each registration of an interface for calls from other
# processes (see the end).
start Orlendis-moon-clock.exe WINEDEBUG=+ole
moon_run=$last_run
outer=$(main_window) || fail "the window with the Moon up opens"
client_shot "$work/moon.png"
guide_button="74x35+$((CLIENT_WIDTH - 98))+24"
convert "$work/moon.png" -crop "$guide_button" +repage "$work/guide-before.png"
main_click $((CLIENT_WIDTH - 98 + 37)) 41
if within 10 guide_open; then
    pass "a click on Guide opens the guide"
    focus_window "$(guide_id)"
    key Escape
    check "Escape closes it" within 10 eval '! guide_open'
    check "and the focus is back on Guide ($(focused_stop))" within 10 focus_is Guide
    guide_unmarked() {
        client_shot "$work/moon-after.png" && convert "$work/moon-after.png" -crop "$guide_button" +repage "$work/guide-after.png" &&
            pictures_same "$work/guide-after.png" "$work/guide-before.png"
    }
    check "without a focus rectangle for a mouse user" within 10 guide_unmarked
else
    fail "a click on Guide opens the guide"
fi
reads_as "with the Moon up the screen reader reads its page"
check "... whose shortlist has the Moon first" \
    [ "$(awk -F'\t' '$1 == "text" && $2 == "Row" { print $3; exit }' "$work/expected.txt")" = "Moon   57°" ]
focus_window "$outer"
visited=$(tab_to chart | tr '\n' '|')
check "Tab reaches the chart ($visited)" eval '[[ "$visited" == *"chart|" ]]'
key Right
reads_as "an arrow key selects the Moon first: the chart reads as its card" --select moon --chart-focus
moon_chart=$(awk -F'\t' '$1 == "chart" { print $2 "|" $3 }' "$work/expected.txt")
check "... named Moon, first of the objects, with its phase and lit percentage ($moon_chart)" \
    eval '[[ "$moon_chart" == "Moon, 1 of "*"|Alt 57.0°    Az 132.0°\\nFull Moon\\n100% lit\\nRises "* ]]'
same_page "... and the page is the companion's with the Moon selected" 0 --select moon --chart-focus
quit_and_check "with the Moon up"

# Wine's COM takes an interface's registration away with the last object of it that clients held,
# and waits on the program's thread for the interface's calls in progress, which wait for that same
# thread: two readers, one letting go as the other asked, stopped the program for good. The program
# keeps IAccessible registered while its window lives, however many readers come and go.
registrations=$(tr -d '\r' <"$work/log.$moon_run" | awk '{ split($0, field, ":"); thread = field[1] }
    /:rpc_register_interface \(\{618736e0-3c3d-11cf-810c-00aa00389b71\}\)/ { accessible[thread] = 1; next }
    /:rpc_register_interface \(/ { accessible[thread] = 0; next }
    /:rpc_register_interface Creating new interface/ { if (accessible[thread]) ++count }
    END { print count + 0 }')
check "IAccessible stayed registered while the readers came and went (registrations: $registrations)" \
    [ "$registrations" = 1 ]

tally_end
