#!/usr/bin/env bash
# Orlendis.exe used for a long while under Wine on a virtual display, as a person keeps it in the
# tray: clicks and double-clicks on the chart, Escape and Full sky, resizes by the frame, Tonight
# and Live sky from the tray popup, the guide and the site dialog opened and closed, the window
# hidden to the tray and brought back. Its GDI objects, its windows and its private memory are
# sampled after a first round of all that and again at the end: none may grow beyond a small
# fixed allowance, and Quit still ends it with 0.
#
# program_soak.sh BUILD_DIR [CYCLES]
#   CYCLES rounds of the actions above (default ORLENDIS_PROGRAM_SOAK_CYCLES, else 3; the figures
#   in docs/reliability.md come from a longer run). Prints one line per sample.
set -uo pipefail
build=$1
cycles=${2:-${ORLENDIS_PROGRAM_SOAK_CYCLES:-3}}
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/e2e/e2e_lib.sh"
gui_session_start "$build/wineprefix-reliability" 1920x1200 || exit 1

# What may grow between the first sample and the last: a GDI object or window a cycle leaked would
# show as one per cycle; Wine's heap keeps a few megabytes of slack.
gdi_allowance=4
window_allowance=0
memory_allowance_kb=8192

program="$build/Orlendis.exe"
unix_pid() {  # the process of the Wine program: its command line starts with the program's path
    local p
    for p in /proc/[0-9]*; do
        [ "$(tr '\0' '\n' 2>/dev/null <"$p/cmdline" | head -1)" = "$program" ] && { echo "${p#/proc/}"; return 0; }
    done
    return 1
}
# sample LABEL: prints "LABEL: gdi-table N windows N rss-anon-kb N vm-rss-kb N" and keeps the
# numbers in GDI, WINDOWS, ANON and RSS.
sample() {
    local pid counts
    wine "$build/orlendis-gui-counts.exe" Orlendis.exe >"$work/counts" 2>/dev/null
    counts=$(cat "$work/counts" | tr -d '\r')
    GDI=$(echo "$counts" | awk '{for (i = 1; i < NF; i++) if ($i == "gdi-table") print $(i + 1)}')
    WINDOWS=$(echo "$counts" | awk '{for (i = 1; i < NF; i++) if ($i == "windows") print $(i + 1)}')
    pid=$(unix_pid)
    ANON=$(awk '/^RssAnon:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
    RSS=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
    echo "$1: gdi-table ${GDI:-?} windows ${WINDOWS:-?} rss-anon-kb ${ANON:-?} vm-rss-kb ${RSS:-?} ($counts)"
}

RANDOM=1969  # the same points every run
actions=0
click_in_disc() {  # click_in_disc CLICKS: presses (1) or a double-click (2) at a point of the disc
    xdotool mousemove $((CLIENT_X + 150 + RANDOM % 400)) $((CLIENT_Y + 200 + RANDOM % 350)) sleep 0.1 \
        click --repeat "$1" --delay 80 1 sleep 0.3
    actions=$((actions + 1))
}
button() {  # button X Y: clicks the client-area point
    xdotool mousemove $((CLIENT_X + $1)) $((CLIENT_Y + $2)) sleep 0.2 click 1 sleep 0.4
    actions=$((actions + 1))
}
drag_corner() {  # drag_corner DX DY: resizes the window by its bottom-right corner
    local outer
    outer=$(main_window 5) || return 1
    gui_geometry "$outer"
    xdotool mousemove $((X + WIDTH - 2)) $((Y + HEIGHT - 2)) sleep 0.2 mousedown 1 sleep 0.2 \
        mousemove $((X + WIDTH - 2 + $1)) $((Y + HEIGHT - 2 + $2)) sleep 0.2 mouseup 1 sleep 0.5
    actions=$((actions + 1))
}
close_dialog_named() {  # close_dialog_named TITLE: Escape in the dialog
    local dialog
    dialog=$(gui_wait_window "$1" 10) || return 1
    gui_geometry "$dialog"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + 8)) sleep 0.2 key Escape
    gui_wait_gone "$1" 10
}

close_guide() {  # the guide has the main window's title; it is the smaller window of that name
    local id deadline=$((SECONDS + 10))
    while [ $SECONDS -lt $deadline ]; do
        for id in $(gui_windows '^Orlendis$'); do
            gui_geometry "$id"
            [ "$WIDTH" -lt 900 ] || continue
            xdotool mousemove $((X + WIDTH / 2)) $((Y + 8)) sleep 0.2 key Escape sleep 0.5
            return 0
        done
        sleep 0.2
    done
    return 1
}

one_cycle() {
    client_shot "$work/shot.png" || return 1  # also finds the client area
    local w=$CLIENT_WIDTH
    click_in_disc 1
    click_in_disc 1
    click_in_disc 2                   # 16-degree field
    click_in_disc 2                   # 4-degree field
    key_to_window Escape; actions=$((actions + 1))
    click_in_disc 2
    button 76 106                     # Full sky
    drag_corner -120 -80
    drag_corner 120 80
    client_shot "$work/shot.png" || return 1
    button $((w - 98 + 37)) 41        # Guide
    close_guide || echo "the guide did not open"
    button $((w - 292 + 23 + 120)) 204  # Set coordinates, then Cancel by Escape
    close_dialog_named '^Observing site$' || echo "the site dialog did not open"
    choose_in_popup 2; actions=$((actions + 1))   # Tonight
    sleep 0.5
    choose_in_popup 1; actions=$((actions + 1))   # Live sky
    sleep 0.5
    key_to_window alt+F4; actions=$((actions + 1))  # to the tray
    gui_wait_gone '^Orlendis$' 10
    tray_icon_click 1; actions=$((actions + 1))     # and back
    main_window 10 >/dev/null
}

registry delete 'HKCU\Software\Orlendis' /f
start Orlendis.exe
main_window >/dev/null || { echo "FAILED: the window did not open"; exit 1; }
sleep 2
started=$SECONDS
one_cycle
sample "after the first cycle"
gdi_first=$GDI windows_first=$WINDOWS anon_first=$ANON rss_first=$RSS
for cycle in $(seq 2 "$cycles"); do
    one_cycle
    [ $((cycle % 25)) = 0 ] && sample "after cycle $cycle"
done
sample "after $cycles cycles ($actions actions, $((SECONDS - started)) s)"
within() {  # within FIRST LAST ALLOWANCE: both known and LAST - FIRST at most ALLOWANCE
    [ -n "$1" ] && [ -n "$2" ] && [ $(($2 - $1)) -le "$3" ]
}
check "GDI objects grow by at most $gdi_allowance (${gdi_first:-?} -> ${GDI:-?})" within "$gdi_first" "$GDI" $gdi_allowance
check "windows grow by at most $window_allowance (${windows_first:-?} -> ${WINDOWS:-?})" \
    within "$windows_first" "$WINDOWS" $window_allowance
check "private memory grows by at most $memory_allowance_kb kB (${anon_first:-?} -> ${ANON:-?} kB)" \
    within "$anon_first" "$ANON" $memory_allowance_kb
# Quit from the popup, tried again when a busy machine let the popup's click go astray.
for _ in 1 2 3; do
    choose_in_popup 4
    rc=$(exit_code "$last_run" 15)
    [ "$rc" = running ] || break
done
check "after the soak Quit ends the program with 0 (got $rc)" [ "$rc" = 0 ]

tally_end
