# Sourced by the tests that read the Linux program as a screen reader does (AT-SPI), after
# desktop_lib.sh and once their scratch folder $work exists: the accessibility bus of the test's own
# session, the reader (screen_reader.py) and checks that wait for what it reads.
#
# The caller sets page_size (WxH, the page's size in device pixels) before reads_page.

# The accessibility bus puts its socket under XDG_RUNTIME_DIR, or else under the home folder the
# session bus was started with, which other sessions on the machine share: this session's bus gets
# a folder of its own before anything starts it.
own_accessibility_bus() {
    export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$work/runtime}"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR" && dbus-update-activation-environment HOME XDG_RUNTIME_DIR
}

reader() { "$python" "$root/tests/desktop/screen_reader.py" "$@" 2>>"$work/reader.log"; }

# expected_texts FILE [render options]: the page's texts as the companion's paint of that state
# records them, each with the role AT-SPI announces: the title a heading of level 1, the cards'
# headings of level 2, the selected object's name under its card's heading of level 3, the
# shortlist's rows as list items, every other text as a label. FILE.boxes gets the same lines
# with each text's box (logical pixels) after them.
expected_texts() {
    local out=$1
    shift
    "$build/page-texts" --now "$present" --size "$page_size" "$@" --out "$work/texts.png" >"$out.all" &&
        awk -F'\t' -v boxes="$out.boxes" '
            $1 == "text" { role = $2 == "Row" ? "list item" : "label"
                           if ($2 == "Title") role = "heading 1"
                           if ($2 == "Heading") role = "heading 2"
                           if ($2 == "ObjectName") role = "heading 3"
                           print role "\t" $3
                           print role "\t" $3 "\t" $4 "\t" $5 "\t" $6 "\t" $7 >boxes }' "$out.all" >"$out" && [ -s "$out" ]
}
# reads_page LABEL [render options]: within 10 seconds the screen reader reads the page's texts of
# that state, in order, with their roles; else the difference is printed.
reads_page() {
    local label=$1 deadline=$((SECONDS + 10))
    shift
    expected_texts "$work/expected.txt" "$@" || { fail "$label" "no expected texts"; return; }
    while :; do
        reader texts >"$work/read.txt" && cmp -s "$work/read.txt" "$work/expected.txt" && { pass "$label"; return; }
        [ $SECONDS -lt $deadline ] || break
        sleep 0.2
    done
    fail "$label" "$(diff "$work/expected.txt" "$work/read.txt")" "$(tail -n 3 "$work/reader.log")"
}
# reads LABEL EXPECTED COMMAND...: within 10 seconds the reader's COMMAND prints EXPECTED.
reads() {
    local label=$1 expected=$2 deadline=$((SECONDS + 10)) got
    shift 2
    while :; do
        got=$(reader "$@") && [ "$got" = "$expected" ] && { pass "$label"; return; }
        [ $SECONDS -lt $deadline ] || break
        sleep 0.2
    done
    fail "$label" "read: ${got:-nothing}" "$(tail -n 3 "$work/reader.log")"
}
# reads_boxes LABEL ORIGIN-X ORIGIN-Y [render options]: the screen reader finds each text of the
# page where the companion's paint of that state draws it (the page's origin on the screen at
# ORIGIN; one device pixel a logical pixel), within 10 seconds.
reads_boxes() {
    local label=$1 x=$2 y=$3 deadline=$((SECONDS + 10))
    shift 3
    expected_texts "$work/expected.txt" "$@" || { fail "$label" "no expected texts"; return; }
    awk -F'\t' -v OFS='\t' -v x="$x" -v y="$y" '{ print $1, $2, $3 + x, $4 + y, $5, $6 }' \
        "$work/expected.txt.boxes" >"$work/expected-boxes.txt"
    while :; do
        reader boxes >"$work/read-boxes.txt" && cmp -s "$work/read-boxes.txt" "$work/expected-boxes.txt" &&
            { pass "$label"; return; }
        [ $SECONDS -lt $deadline ] || break
        sleep 0.2
    done
    fail "$label" "$(diff "$work/expected-boxes.txt" "$work/read-boxes.txt")" "$(tail -n 3 "$work/reader.log")"
}

# hears LABEL LINE KEY...: a screen reader following the program's events hears LINE (a line of
# screen_reader.py events: what happened, to which object, with which text) after the keys are
# pressed: the listener is up before the first key, and must hear it within 10 seconds. Every
# event it heard until then is left in $work/heard.txt.
hears() {
    local label=$1 line=$2 listener deadline=$((SECONDS + 10))
    shift 2
    rm -f "$work/listening" "$work/heard.txt"
    reader events "$line" "$work/listening" >"$work/heard.txt" &
    listener=$!
    until [ -e "$work/listening" ]; do
        kill -0 "$listener" 2>/dev/null && [ $SECONDS -lt $deadline ] || break
        sleep 0.1
    done
    xdotool key "$@"
    if wait "$listener"; then pass "$label"; else fail "$label" "$(tail -n 1 "$work/reader.log")"; fi
}
# heard KIND: the lines of that kind among the events the last hears heard, without the kind.
heard() { awk -F'\t' -v kind="$1" -v OFS='\t' '$1 == kind { $1 = ""; print substr($0, 2) }' "$work/heard.txt"; }
