#!/usr/bin/env bash
# Orlendis.exe used for a long while under Wine on a virtual display, as a person keeps it in the
# tray: clicks and double-clicks on the chart, Escape and Full sky, resizes by the frame, Tonight
# and Live sky from the tray popup, the guide and the site dialog opened and closed, the window
# hidden to the tray and brought back. Every action must do what it is for: one that fails
# fails the soak. After each cycle its GDI objects, its windows and its private memory are
# sampled. From the end of the first cycle, the warm-up, the windows may not change at all, and
# the GDI objects may neither trend upward (a least-squares slope of half an object a cycle or
# more: one object leaked a cycle gives a slope of one) nor end more than two above their least;
# private memory may grow by a few megabytes of heap slack. Quit still ends the program with 0.
#
# program_soak.sh BUILD_DIR [CYCLES [PROGRAM]]
#   CYCLES rounds of the actions above (default ORLENDIS_PROGRAM_SOAK_CYCLES, else 4; the figures
#   in docs/reliability.md come from a longer run), PROGRAM the executable in BUILD_DIR (default
#   Orlendis.exe). Prints one line per sample.
set -uo pipefail
build=$1
cycles=${2:-${ORLENDIS_PROGRAM_SOAK_CYCLES:-4}}
program="$build/${3:-Orlendis.exe}"
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/e2e/e2e_lib.sh"
gui_session_start "${ORLENDIS_WINEPREFIX:-$build/wineprefix-reliability}" 1920x1200 || exit 1

warmup=1               # the sample after this cycle is the first that counts: the first uses of
                       # fonts, dialogs and pictures are behind the program by then
gdi_slope_limit=0.5    # objects a cycle
gdi_allowance=2        # the last sample above the least one after the warm-up
memory_allowance_kb=8192

# unix_pid: the process of the Wine program: its command line starts with the program's path and
# it runs in this session's prefix (other tests start the same path in prefixes of their own).
# Fails unless there is exactly one.
unix_pid() {
    local p found=()
    for p in /proc/[0-9]*; do
        [ "$(tr '\0' '\n' 2>/dev/null <"$p/cmdline" | head -1)" = "$program" ] &&
            tr '\0' '\n' 2>/dev/null <"$p/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" && found+=("${p#/proc/}")
    done
    [ ${#found[@]} = 1 ] && { echo "${found[0]}"; return 0; }
    echo "unix_pid: ${#found[@]} processes of $program in $WINEPREFIX" >&2
    return 1
}
# sample LABEL: prints "LABEL: gdi-table N windows N rss-anon-kb N vm-rss-kb N" and keeps the
# numbers in GDI, WINDOWS, ANON and RSS; fails when one of them cannot be read. The GDI objects
# and windows are the least of ten readings over a second, so that a paint running at that moment
# (the window was just shown again, or the clock's timer fired) does not count.
sample() {
    local pid counts
    GDI="" WINDOWS="" ANON="" RSS=""
    wine "$build/orlendis-gui-counts.exe" "$(basename "$program")" 10 >"$work/counts" 2>/dev/null
    counts=$(tr -d '\r' <"$work/counts")
    GDI=$(echo "$counts" | awk '{for (i = 1; i < NF; i++) if ($i == "gdi-table") print $(i + 1)}')
    WINDOWS=$(echo "$counts" | awk '{for (i = 1; i < NF; i++) if ($i == "windows") print $(i + 1)}')
    if pid=$(unix_pid); then
        ANON=$(awk '/^RssAnon:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
        RSS=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
    fi
    echo "$1: gdi-table ${GDI:-?} windows ${WINDOWS:-?} rss-anon-kb ${ANON:-?} vm-rss-kb ${RSS:-?} ($counts)"
    # The program always holds GDI objects and its windows: a count of none is a failed reading.
    [[ $GDI =~ ^[0-9]+$ && $WINDOWS =~ ^[0-9]+$ && $ANON =~ ^[0-9]+$ ]] && [ "$GDI" -gt 0 ] && [ "$WINDOWS" -gt 0 ]
}

RANDOM=1969  # the same points every run
actions=0
failed_action=""
# act LABEL COMMAND...: one action of a cycle; when it fails, the cycle ends and names it.
act() {
    actions=$((actions + 1))
    "${@:2}" && return 0
    failed_action=$1
    return 1
}

# The chart disc of the client area (the page's layout at 96 dpi): clicks land within half its
# radius of its centre, on the chart whatever the point.
click_in_disc() {  # click_in_disc CLICKS: a click (1) or a double-click (2)
    chart_disc
    xdotool mousemove $((CLIENT_X + DISC_X - DISC_R / 2 + RANDOM % (DISC_R + 1))) \
        $((CLIENT_Y + DISC_Y - DISC_R / 2 + RANDOM % (DISC_R + 1))) sleep 0.1 click --repeat "$1" --delay 80 1
}
# click_star RA DEC: a click on a star that never sets over the Greenwich example, which the soak
# keeps; it selects the star, and the lower side column, which showed the shortlist or another
# star's card, changes to its card.
card_area() { echo "270 $((CLIENT_HEIGHT - 381)) $((CLIENT_WIDTH - 270)) 381"; }
click_star() {
    star_point "$(date +%s)" "$1" "$2" && region "$work/card.png" $(card_area) &&
        button "$STAR_X" "$STAR_Y" && region_becomes differs "$work/card.png" $(card_area)
}
button() { xdotool mousemove $((CLIENT_X + $1)) $((CLIENT_Y + $2)) sleep 0.2 click 1; }  # button X Y

# region FILE W H X Y: the rectangle of the client area at X,Y, as the screen shows it.
region() { import -window root -crop "${2}x$3+$((CLIENT_X + $4))+$((CLIENT_Y + $5))" +repage "$1" 2>/dev/null; }
# region_becomes same|differs REFERENCE W H X Y: waits up to 10 s until the rectangle is the same
# as REFERENCE, or differs from it.
region_becomes() {
    local deadline=$((SECONDS + 10))
    while :; do
        if region "$work/region.png" "${@:3}"; then
            if [ "$1" = same ]; then pictures_same "$work/region.png" "$2" && return 0
            else pictures_differ "$work/region.png" "$2" && return 0; fi
        fi
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.2
    done
}
# What the page shows of the state: the Full sky button (absent at full sky), the field label
# (16, 4 or 1 degrees) and the chart-time card's heading (Live sky or Tonight).
button_area="103 29 26 91"
label_area="170 20 143 96"
heading_area() { echo "248 21 $((CLIENT_WIDTH - 270)) 258"; }
magnified() { region_becomes differs "$work/full-sky-button.png" $button_area; }
at_full_sky() { region_becomes same "$work/full-sky-button.png" $button_area; }
magnify_further() {  # a double-click in a magnified field: the field label changes
    region "$work/label.png" $label_area && click_in_disc 2 && region_becomes differs "$work/label.png" $label_area
}
shows_tonight() { region_becomes differs "$work/live-heading.png" $(heading_area); }
shows_live_sky() { region_becomes same "$work/live-heading.png" $(heading_area); }

resize_by_corner() {  # resize_by_corner DX DY: drags the bottom-right corner; the size must follow
    local outer width height
    outer=$(main_window 5) || return 1
    gui_geometry "$outer"
    width=$WIDTH height=$HEIGHT
    xdotool mousemove $((X + WIDTH - 2)) $((Y + HEIGHT - 2)) sleep 0.2 mousedown 1 sleep 0.2 \
        mousemove $((X + WIDTH - 2 + $1)) $((Y + HEIGHT - 2 + $2)) sleep 0.2 mouseup 1 || return 1
    local deadline=$((SECONDS + 10))
    while [ $SECONDS -lt $deadline ]; do
        gui_geometry "$outer"
        [ "$WIDTH" = $((width + $1)) ] && [ "$HEIGHT" = $((height + $2)) ] && return 0
        sleep 0.2
    done
    return 1
}
# The dialogs: each must open, and Escape must close it.
escape_dialog() {  # escape_dialog ID NAME-REGEX
    gui_geometry "$1"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + 8)) sleep 0.2 key Escape && gui_wait_gone "$2" 10
}
guide_id() {  # the guide has the main window's title; it is the smaller window of that name
    local id
    for id in $(gui_windows '^Orlendis$'); do
        gui_geometry "$id" || continue
        [ "$WIDTH" -lt 900 ] && { echo "$id"; return 0; }
    done
    return 1
}
open_and_escape_guide() {
    local id deadline=$((SECONDS + 10))
    button $((CLIENT_WIDTH - 98 + 37)) 41 || return 1
    until id=$(guide_id); do [ $SECONDS -lt $deadline ] || return 1; sleep 0.2; done
    gui_geometry "$id"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + 8)) sleep 0.2 key Escape || return 1
    deadline=$((SECONDS + 10))
    while guide_id >/dev/null; do [ $SECONDS -lt $deadline ] || return 1; sleep 0.2; done
}
open_and_escape_site_dialog() {
    local dialog
    button $((CLIENT_WIDTH - 292 + 23 + 120)) 204 || return 1
    dialog=$(gui_wait_window '^Observing site$' 10) || return 1
    escape_dialog "$dialog" '^Observing site$'
}
show_from_tray() { tray_icon_click 1 && main_window 10 >/dev/null; }

# find_client_area: CLIENT_X, CLIENT_Y, CLIENT_WIDTH and CLIENT_HEIGHT of the main window, from a
# screenshot the first time and whenever the window has moved or changed size since; with the
# first screenshot, the pictures of the full sky's button area and of Live sky's heading.
outer_geometry=""
find_client_area() {
    local outer
    outer=$(main_window 5) || return 1
    gui_geometry "$outer"
    [ "$outer_geometry" = "$X $Y $WIDTH $HEIGHT" ] && return 0
    client_shot "$work/shot.png" || return 1
    gui_geometry "$outer"
    outer_geometry="$X $Y $WIDTH $HEIGHT"
    [ -s "$work/live-heading.png" ] && return 0
    region "$work/full-sky-button.png" $button_area && region "$work/live-heading.png" $(heading_area)
}

one_cycle() {
    failed_action=""
    act "the window's client area is found" find_client_area &&
        act "a click on Polaris selects it" click_star 37.9545 89.2641 &&
        act "a click on Dubhe selects it instead" click_star 165.932 61.751 &&
        act "a double-click magnifies to 16 degrees" eval 'click_in_disc 2 && magnified' &&
        act "a double-click magnifies to 4 degrees" magnify_further &&
        act "Escape returns to the full sky" eval 'key_to_window Escape && at_full_sky' &&
        act "a double-click magnifies again" eval 'click_in_disc 2 && magnified' &&
        act "the Full sky button returns to the full sky" eval 'button 76 106 && at_full_sky' &&
        act "the corner drags the window smaller" resize_by_corner -120 -80 &&
        act "the corner drags it back" resize_by_corner 120 80 &&
        act "Guide opens the guide and Escape closes it" open_and_escape_guide &&
        act "Set coordinates opens the site dialog and Escape closes it" open_and_escape_site_dialog &&
        act "the popup's Tonight shows Tonight" eval 'choose_in_popup 2 && shows_tonight' &&
        act "the popup's Live sky shows Live sky" eval 'choose_in_popup 1 && shows_live_sky' &&
        act "the close box hides the window" hide_to_tray &&
        act "the tray icon shows it again" show_from_tray
}

registry delete 'HKCU\Software\Orlendis' /f
start "$(basename "$program")"
main_window >/dev/null || { fail "the window opens"; tally_end; }
started=$SECONDS
gdi=() windows=() anon=()
for cycle in $(seq 1 "$cycles"); do
    one_cycle || { fail "cycle $cycle: $failed_action"; break; }
    sample "after cycle $cycle" || { fail "cycle $cycle: the counts could not be read"; break; }
    gdi+=("$GDI") windows+=("$WINDOWS") anon+=("$ANON")
done
echo "$actions actions in $((SECONDS - started)) s"

# The judgement, on the samples after the warm-up cycles.
judged() { printf '%s\n' "${@:warmup}"; }  # judged VALUE...: the values of cycles warmup to the last
slope() { awk '{ n++; sx += n; sy += $1; sxx += n * n; sxy += n * $1 }
               END { printf "%.2f", (n * sxy - sx * sy) / (n * sxx - sx * sx) }'; }
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }
if [ ${#gdi[@]} = "$cycles" ] && [ "$cycles" -ge $((warmup + 2)) ]; then
    gdi_slope=$(judged "${gdi[@]}" | slope)
    gdi_least=$(judged "${gdi[@]}" | sort -n | head -1)
    gdi_last=${gdi[-1]}
    check "GDI objects after cycles $warmup to $cycles: no upward trend (slope $gdi_slope a cycle, limit $gdi_slope_limit)" \
        below "$gdi_slope" "$gdi_slope_limit"
    check "GDI objects end at most $gdi_allowance above their least ($(judged "${gdi[@]}" | tr '\n' ' '))" \
        [ $((gdi_last - gdi_least)) -le $gdi_allowance ]
    check "windows never change after the warm-up ($(judged "${windows[@]}" | tr '\n' ' '))" \
        [ "$(judged "${windows[@]}" | sort -u | wc -l)" = 1 ]
    anon_first=${anon[$((warmup - 1))]}
    check "private memory grows by at most $memory_allowance_kb kB ($anon_first -> ${anon[-1]} kB)" \
        [ $((anon[-1] - anon_first)) -le $memory_allowance_kb ]
elif [ ${#gdi[@]} = "$cycles" ]; then
    fail "the judgement needs at least $((warmup + 2)) cycles"
fi
# Quit from the popup, tried again when a busy machine let the popup's click go astray.
for _ in 1 2 3; do
    choose_in_popup 5
    rc=$(exit_code "$last_run" 15)
    [ "$rc" = running ] || break
done
check "after the soak Quit ends the program with 0 (got $rc)" [ "$rc" = 0 ]

tally_end
