# Sourced by the tests that drive Orlendis.exe on a virtual display (tests/e2e/*_test.sh,
# tests/soak/program_soak.sh): counted checks (tests/support/tally.sh), starting the program and
# collecting its exit code, the window's client area compared with the companion's render, the
# notification-area icon and its popup, keys, and the stored site.
#
# The caller sets beforehand:
#   root     the source tree
#   build    the tree that holds Orlendis.exe, its test builds and orlendis-cli.exe
#   present  the fixed present instant of the test builds (for same_page)
# and then starts its session: gui_session_start PREFIX WxH (scripts/gui_session.sh), which makes
# the scratch folder $work.
. "$root/tests/support/tally.sh"
. "$root/tests/support/pictures.sh"
. "$root/scripts/gui_session.sh"
. "$root/tests/support/program_runs.sh"

# start EXE [ENV=VALUE...]: starts the program under Wine in the background (run number in last_run).
start() {
    local exe=$1
    shift
    run_in_background env "$@" wine "$build/$exe"
}

# shot_until FILE same|differs REFERENCE: takes shots of the client area until the picture is the
# same as the reference, or differs from it, for at most 15 seconds: a busy machine may paint late.
shot_until() {
    local deadline=$((SECONDS + 15))
    while :; do
        client_shot "$1" || return 1
        if [ "$2" = same ]; then pictures_same "$1" "$3" && return 0; else pictures_differ "$1" "$3" && return 0; fi
        [ $SECONDS -lt $deadline ] || return 1
    done
}

main_window() { gui_wait_window '^Orlendis$' "${1:-30}"; }

# main_click LX LY: a click at a point of the client area, logical = device pixels at 96 dpi
# (client_shot, and so same_page, have located the client area).
main_click() { xdotool mousemove $((CLIENT_X + $1)) $((CLIENT_Y + $2)) sleep 0.2 click 1; }
magnify() { xdotool mousemove $((CLIENT_X + 360)) $((CLIENT_Y + 370)) sleep 0.2 click --repeat 2 --delay 80 1; }

# The mode buttons at 96 dpi, in the client area: Live sky at W - 511, Tonight at W - 408, both 24
# down and 35 high, 99 and 106 wide.
click_live_sky() { main_click $((CLIENT_WIDTH - 511 + 49)) 41; }
click_tonight() { main_click $((CLIENT_WIDTH - 408 + 53)) 41; }
# mode_buttons_show live|tonight: the mode buttons' own pixels: the button of that mode filled with
# the active colour, the other with the normal colour, at two corners of each, clear of the caption
# and the focus rectangle. The client area is in $work/buttons.png afterwards. Waits up to 15 s
# for a late redraw, then prints what it saw.
active_fill=9FD6C3
normal_fill=1E383C
mode_buttons_show() {
    local expected seen deadline=$((SECONDS + 15)) w
    [ "$1" = live ] && expected="$active_fill $active_fill $normal_fill $normal_fill" ||
        expected="$normal_fill $normal_fill $active_fill $active_fill"
    while :; do
        client_shot "$work/buttons.png" || return 1
        w=$CLIENT_WIDTH
        seen=$(convert "$work/buttons.png" -format \
            "%[hex:p{$((w - 511 + 2)),26}] %[hex:p{$((w - 511 + 96)),56}] %[hex:p{$((w - 408 + 2)),26}] %[hex:p{$((w - 408 + 103)),56}]" \
            info:) || return 1
        [ "$seen" = "$expected" ] && return 0
        [ $SECONDS -lt $deadline ] || { echo "  Live sky and Tonight corners: $seen; expected $expected"; return 1; }
    done
}
window_shows() { main_window 10 >/dev/null; }

# The client area of the main window in FILE. Wine draws the frame itself: the client area is
# the span of pixels that are not frame grey (the page's edge never is) across the middle row, and
# down the column just inside its left edge. CLIENT_X, CLIENT_Y, CLIENT_WIDTH and CLIENT_HEIGHT are
# left set to the client area on the screen.
client_shot() {  # client_shot FILE
    local outer left right top bottom deadline=$((SECONDS + 15))
    while :; do
        outer=$(main_window) && stable_shot "$outer" "$work/outer.png" && gui_geometry "$outer" || return 1
        read -r left right < <(non_grey_span "$work/outer.png" "${WIDTH}x1+0+$((HEIGHT / 2))" 1)
        read -r top bottom < <(non_grey_span "$work/outer.png" "1x${HEIGHT}+$((left + 2))+0" 2)
        CLIENT_X=$((X + left)) CLIENT_Y=$((Y + top))
        CLIENT_WIDTH=$((right - left + 1)) CLIENT_HEIGHT=$((bottom - top + 1))
        # A window whose page is not painted yet is as steady as a painted one, and all frame grey.
        [ $((CLIENT_WIDTH * 2)) -gt "$WIDTH" ] && [ $((CLIENT_HEIGHT * 2)) -gt "$HEIGHT" ] && break
        [ $SECONDS -lt $deadline ] || { echo "client_shot: no painted page in the window" >&2; return 1; }
    done
    convert "$work/outer.png" -crop "${CLIENT_WIDTH}x$CLIENT_HEIGHT+$left+$top" +repage "$1"
}
non_grey_span() {  # non_grey_span FILE GEOMETRY FIELD: the run of non-grey pixels around the middle
    convert "$1" -crop "$2" +repage -depth 8 txt:- | awk -F'[,:() ]+' -v field="$3" '
        NR > 1 { grey[$field] = ($3 == $4 && $4 == $5); n = $field + 1 }
        END { first = int(n / 2); last = first
              while (first > 0 && !grey[first - 1]) first--
              while (last < n - 1 && !grey[last + 1]) last++
              print first, last }'
}

# same_page LABEL ZOOMED [render options]: the window's client area is the companion's render of
# the same state, pixel for pixel apart from the buttons.
same_page() {
    local label=$1 zoomed=$2
    shift 2
    client_shot "$work/client.png" || { fail "$label: screenshot"; return; }
    companion_render "$work/render.png" "${CLIENT_WIDTH}x$CLIENT_HEIGHT" "$@" || { fail "$label: the companion's render"; return; }
    mask_buttons "$work/render.png" "$zoomed"
    # A busy machine may paint late: a few more shots before the pictures count as different.
    local differing attempt
    for attempt in 1 2 3 4 5; do
        mask_buttons "$work/client.png" "$zoomed"
        differing=$(differing_pixels "$work/client.png" "$work/render.png" 1) || differing="cannot compare"
        [ "$differing" = 0 ] && break
        client_shot "$work/client.png" || break
    done
    check "$label (differing pixels: $differing)" [ "$differing" = 0 ]
}

# companion_render FILE WxH [render options]: the companion's page at the fixed present instant.
# The companion runs as it always does: in the project's console prefix, without a display.
companion_render() {
    rm -f "$1"
    companion render --now "$present" --size "$2" "${@:3}" --out "$1" >/dev/null 2>&1 && [ -s "$1" ]
}
# companion ARGS...: the companion in the project's console prefix. Its output is best sent to a
# file: Wine's background processes keep pipes open.
companion() {
    ORLENDIS_WINEPREFIX= bash "$root/scripts/wine_prefix.sh" &&
        ORLENDIS_WINEPREFIX= "$root/scripts/wine-run.sh" "$build/orlendis-cli.exe" "$@"
}

# The chart disc of the client area at 96 dpi, as the page lays it out: DISC_X DISC_Y DISC_R.
chart_disc() {
    DISC_X=$(((CLIENT_WIDTH - 292) / 2)) DISC_Y=$(((CLIENT_HEIGHT + 40) / 2)) DISC_R=$(((CLIENT_WIDTH - 386) / 2))
    [ $(((CLIENT_HEIGHT - 200) / 2)) -lt $DISC_R ] && DISC_R=$(((CLIENT_HEIGHT - 200) / 2))
    return 0
}
# star_point INSTANT RA DEC: STAR_X STAR_Y, where the full-sky chart of the Greenwich example draws
# that point of the sky at INSTANT (the companion's projection); fails when it is below the horizon.
star_point() {
    local seen
    chart_disc
    companion project "$1" 51.4779 0 0 0 0 "$DISC_X" "$DISC_Y" "$DISC_R" "$2" "$3" >"$work/project.txt" 2>/dev/null &&
        read -r seen STAR_X STAR_Y < <(tr -d '\r' <"$work/project.txt") && [ "$seen" = visible ] || return 1
    STAR_X=$(printf '%.0f' "$STAR_X") STAR_Y=$(printf '%.0f' "$STAR_Y")
}

# shows_field ZOOM [render options]: the client area shows a magnified field: its size label
# (16, 4 or 1 degrees for ZOOM 1, 2, 3) as the companion draws it, and the Full sky button, which
# the companion never draws, where that button belongs. A click's selection changes neither.
# Waits for both up to 15 seconds.
shows_field() {
    local zoom=$1 deadline=$((SECONDS + 15)) label=170x20+143+96 button=103x29+26+91
    shift
    client_shot "$work/field.png" || return 1
    companion_render "$work/field-render.png" "${CLIENT_WIDTH}x$CLIENT_HEIGHT" --zoom "$zoom" --centre 0,0 "$@" || return 1
    convert "$work/field-render.png" -crop "$label" +repage "$work/label-expected.png" &&
        convert "$work/field-render.png" -crop "$button" +repage "$work/button-absent.png" || return 1
    while :; do
        convert "$work/field.png" -crop "$label" +repage "$work/label-shown.png" &&
            convert "$work/field.png" -crop "$button" +repage "$work/button-shown.png" || return 1
        pictures_same "$work/label-shown.png" "$work/label-expected.png" 1 &&
            pictures_differ "$work/button-shown.png" "$work/button-absent.png" && return 0
        [ $SECONDS -lt $deadline ] || return 1
        client_shot "$work/field.png" || return 1
    done
}

# dialog_geometry ID TEMPLATE_WIDTH TEMPLATE_HEIGHT: locates a dialog drawn by Wine's own frame.
# Its caption is the first run of coloured pixels down a column near the right end; the frame is
# as thick as the space above the caption, and the client area starts below the caption's bottom
# line. Sets DX DY DW DH (the client area on the screen), TW TH (the template's size in dialog
# units) and CLOSE_X CLOSE_Y (the close box: the run of other colours at the caption's right end).
dialog_geometry() {
    gui_geometry "$1"
    stable_shot "$1" "$work/dialog.png" || return 1
    local column=$((WIDTH - 40)) first last row start end
    read -r first last < <(convert "$work/dialog.png" -crop "1x$HEIGHT+$column+0" +repage -depth 8 txt:- |
        awk -F'[,:() ]+' 'NR > 1 { coloured = !($3 == $4 && $4 == $5)
                                   if (coloured) { if (first == "") first = $2; last = $2 }
                                   else if (first != "") exit }
                          END { print first, last }')
    [ -n "$last" ] || return 1
    row=$(((first + last) / 2))
    read -r start end < <(convert "$work/dialog.png" -crop "$((WIDTH - column))x1+$column+$row" +repage -depth 8 txt:- |
        awk -F'[,:() ]+' 'NR > 1 { colour = $3 "," $4 "," $5
                                   if (caption == "") caption = colour
                                   else if (start == "" && colour != caption) start = $1
                                   else if (start != "" && end == "" && colour == caption) end = $1 }
                          END { print start, end }')
    DX=$((X + first)) DY=$((Y + last + 2)) DW=$((WIDTH - 2 * first)) DH=$((HEIGHT - last - 2 - first))
    TW=$2 TH=$3
    CLOSE_X=$((X + column + (start + end) / 2)) CLOSE_Y=$((Y + row))
}
px_x() { echo $(($1 * DW / TW)); }
px_y() { echo $(($1 * DH / TH)); }
dialog_click() { xdotool mousemove $((DX + $(px_x "$1"))) $((DY + $(px_y "$2"))) sleep 0.2 click 1; }
# Keys reach the X window under the pointer: the pointer rests in the dialog's top-left corner.
dialog_key() { xdotool mousemove $((DX + 4)) $((DY + 4)) sleep 0.1 key "$@"; }
dialog_type() { xdotool mousemove $((DX + 4)) $((DY + 4)) sleep 0.1 type --delay 15 -- "$1"; }
dialog_shot() {  # dialog_shot FILE: the dialog's client area
    import -window root -crop "${DW}x$DH+$DX+$DY" +repage "$1"
}

# The notification area and its popup (scripts/gui_session.sh) at the session's small-icon size.
icon_size=16
tray_icon_click() { gui_tray_click "$1" "$icon_size"; }        # tray_icon_click BUTTON
open_tray_popup() { gui_open_tray_popup "$icon_size"; }
choose_in_popup() { gui_choose_in_popup "$1" "$icon_size"; }   # 1..5: Live sky, Tonight, Set coordinates, Night vision, Quit

# Keys reach the X window that has the keyboard focus. The session has no window manager, so a
# click never moves the focus, and a window shown again from the tray does not get it back from
# Wine's tray window: the main window is given the focus, as a click on a desktop would.
key_to_window() {  # key_to_window KEY
    local outer
    outer=$(main_window 5) || return 1
    gui_geometry "$outer"
    timeout 10 xdotool windowfocus --sync "$outer" ||
        { echo "key_to_window: the main window did not take the input focus" >&2; return 1; }
    xdotool mousemove $((X + WIDTH / 3)) $((Y + HEIGHT / 2)) sleep 0.2 key "$1"
}

hide_to_tray() { key_to_window alt+F4 && gui_wait_gone '^Orlendis$' 10; }  # the close box's key

quit_and_check() {  # quit_and_check LABEL: Quit from the tray popup ends the program with 0
    choose_in_popup 5
    check "$1: Quit ends the program with 0" [ "$(exit_code "$last_run")" = 0 ]
    gui_wait_gone '^Orlendis$' 10
}

registry() { wine reg "$@" >/dev/null 2>&1; }

# The store read back byte for byte: the key HKCU\Software\Orlendis and its subkeys as regedit
# exports them, one line a value (long hex data joined); nothing when there is no key. Fails when
# the registry cannot be exported twice in a row, so that a broken query never reads as an empty
# store; each failed export says regedit's exit code and message.
stored() {
    local attempt status
    for attempt in 1 2; do
        rm -f "$work/software.reg"
        wine regedit /e "$(winepath -w "$work/software.reg" 2>/dev/null)" 'HKEY_CURRENT_USER\Software' \
            >"$work/export.out" 2>&1
        status=$?
        [ -s "$work/software.reg" ] && break
        echo "stored: regedit exported nothing (exit $status: $(tool_said export.out))" >&2
        [ "$attempt" = 2 ] && return 1
    done
    iconv -f UTF-16LE -t UTF-8 "$work/software.reg" | tr -d '\r' | sed -e ':a' -e '/\\$/{N; s/\\\n *//; ta}' |
        awk '/^\[/ { on = ($0 ~ /^\[HKEY_CURRENT_USER\\Software\\Orlendis[]\\]/) } on && NF'
}
# export_line NAME TYPE HEXBYTES: the line regedit exports for that value (TYPE as in a .reg file:
# 3 binary, 4 dword, 0, b and so on; 1 only for text that starts with a NUL, which shows as "").
export_line() {
    local name=\"$1\" bytes=""
    [ "$1" = @ ] && name=@
    [ "$3" = - ] || bytes=$(sed 's/../&,/g; s/,$//' <<<"$3")
    case $2 in
        3) echo "$name=hex:$bytes" ;;
        4) echo "$name=dword:$(sed -E 's/(..)(..)(..)(..)/\4\3\2\1/' <<<"$3")" ;;
        1) [[ $3 == 0000* ]] && echo "$name=\"\"" || { echo "export_line: text values are not read back" >&2; return 1; } ;;
        *) echo "$name=hex($2):$bytes" ;;
    esac
}
# put_value TYPE HEXBYTES [NAME]: a value of any type with exactly these bytes ("-": none) through
# a .reg file (reg.exe would turn the data of some types into text), then read back: fails, with
# what the store holds, unless the value is there with that type and those bytes. NAME "@" is the
# key's default value; the default NAME is Observer.
put_value() {
    local name=${3:-Observer} entry line bytes="" attempt
    [ "$2" = - ] || bytes=$(sed 's/../&,/g; s/,$//' <<<"$2")
    if [ "$name" = @ ]; then entry='@'; else entry="\"$name\""; fi
    printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Orlendis]\r\n%s=hex(%s):%s\r\n' "$entry" "$1" "$bytes" >"$work/value.reg"
    line=$(export_line "$name" "$1" "$2") || return 1
    for attempt in 1 2; do
        rm -f "$work/stored.txt"
        wine regedit /s "$(winepath -w "$work/value.reg" 2>/dev/null)" >"$work/import.out" 2>&1 &&
            stored >"$work/stored.txt" && grep -qxF "$line" "$work/stored.txt" && return 0
        echo "put_value: expected $line in the store (regedit: $(tool_said import.out)), which holds:" >&2
        cat "$work/stored.txt" >&2
    done
    return 1
}
# clear_store: no key at all, read back.
clear_store() {
    local left attempt
    for attempt in 1 2; do
        wine reg delete 'HKCU\Software\Orlendis' /f >"$work/delete.out" 2>&1
        left=$(stored) && [ -z "$left" ] && return 0
        echo "clear_store: the key is still there (reg: $(tool_said delete.out)): $left" >&2
    done
    return 1
}
# tool_said FILE: what a registry tool printed (into that file of the scratch folder), on one line.
# A seeding, clearing or export that did not take is tried once more: on two busy cores each was
# seen, once in a whole run, to change or write nothing (none of 160 in a loop under the same
# load), and the tools' output says why next time.
tool_said() { tr -d '\r' <"$work/$1" 2>/dev/null | tr '\n' ' ' | head -c 200; }
store_site() {  # store_site TYPE DATA: REG_BINARY hex bytes, a REG_DWORD number, or "" for no key
    case $1 in
        "") clear_store ;;
        REG_BINARY) clear_store && put_value 3 "$2" ;;
        REG_DWORD) clear_store && put_value 4 "$(printf '%08x' "$2" | sed -E 's/(..)(..)(..)(..)/\4\3\2\1/')" ;;
        *) echo "store_site: unknown type $1" >&2; return 1 ;;
    esac
}
