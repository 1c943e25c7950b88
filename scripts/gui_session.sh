# Sourced by scripts that drive the Windows program on a display: a Wine session of its own and,
# when asked for, a virtual display (Xvfb). The caller sets ORLENDIS_WINEPREFIX beforehand when the
# session needs a prefix of its own, and calls gui_end when done (a trap is best).
. "$(dirname "${BASH_SOURCE[0]}")/wine_env.sh"

gui_xvfb_pid=""

# gui_start_virtual_display WxH: starts Xvfb on a free display number and exports DISPLAY.
gui_start_virtual_display() {
    local n
    for n in $(seq 91 150); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || break
    done
    Xvfb ":$n" -screen 0 "${1}x24" -nolisten tcp >/dev/null 2>&1 &
    gui_xvfb_pid=$!
    export DISPLAY=":$n"
    local i
    for i in $(seq 1 50); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "Xvfb did not start on :$n" >&2
    return 1
}

# Ends the prefix's Wine session and the virtual display this script started.
gui_end() {
    wineserver -k >/dev/null 2>&1 || true
    if [ -n "$gui_xvfb_pid" ]; then kill "$gui_xvfb_pid" 2>/dev/null || true; wait "$gui_xvfb_pid" 2>/dev/null || true; fi
    gui_xvfb_pid=""
}

# gui_windows NAME-REGEX: the visible X windows whose name matches, one id a line.
gui_windows() { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; }

# gui_wait_window NAME-REGEX [SECONDS]: waits until a visible window of that name exists and prints
# the id of the largest (the outer window; Wine may add the client area as a second X window).
gui_wait_window() {
    local deadline=$((SECONDS + ${2:-30})) ids id best="" best_area=0
    while [ $SECONDS -lt $deadline ]; do
        ids=$(gui_windows "$1")
        if [ -n "$ids" ]; then
            for id in $ids; do
                eval "$(xdotool getwindowgeometry --shell "$id")"
                if [ $((WIDTH * HEIGHT)) -gt $best_area ]; then best=$id; best_area=$((WIDTH * HEIGHT)); fi
            done
            echo "$best"
            return 0
        fi
        sleep 0.2
    done
    return 1
}

# gui_wait_gone NAME-REGEX [SECONDS]: waits until no visible window of that name is left.
gui_wait_gone() {
    local deadline=$((SECONDS + ${2:-30}))
    while [ $SECONDS -lt $deadline ]; do
        [ -z "$(gui_windows "$1")" ] && return 0
        sleep 0.2
    done
    return 1
}

# gui_geometry ID: sets X Y WIDTH HEIGHT for the window.
gui_geometry() { eval "$(xdotool getwindowgeometry --shell "$1")"; }

# The notification area: without a desktop tray Wine shows its own "Wine System Tray" window, in
# which the program's icon is the only one, at the left end of the row below the caption. The
# window is raised above the main window first.
# gui_tray_click BUTTON [ICON_SIZE]: clicks the icon (ICON_SIZE: the small-icon size, 16 at 96 dpi).
gui_tray_click() {
    local tray size=${2:-16}
    tray=$(gui_wait_window '^Wine System Tray$' 10) || return 1
    xdotool windowraise "$tray"
    sleep 0.3
    gui_geometry "$tray"
    xdotool mousemove $((X + 4 + size / 2)) $((Y + HEIGHT - 4 - size / 2)) sleep 0.3 click "$1"
}

# The tray popup: the program's visible window without a name.
gui_popup_window() {
    local id
    for id in $(xdotool search --onlyvisible --class 'orlendis' 2>/dev/null); do
        [ -z "$(xdotool getwindowname "$id" 2>/dev/null)" ] || continue
        echo "$id"
        return 0
    done
    return 1
}

# gui_open_tray_popup [ICON_SIZE]: right-clicks the icon and waits for the popup.
gui_open_tray_popup() {
    local i
    gui_tray_click 3 "${1:-16}" || return 1
    for i in $(seq 1 25); do gui_popup_window >/dev/null && return 0; sleep 0.2; done
    return 1
}

# gui_choose_in_popup N [ICON_SIZE]: opens the popup and presses button N: 1 Live sky, 2 Tonight,
# 3 Set coordinates, 4 Quit (buttons 16 dialog units high at 2, 20, 38 and 56 of 74).
gui_choose_in_popup() {
    local popup
    gui_open_tray_popup "${2:-16}" || return 1
    popup=$(gui_popup_window) || return 1
    gui_geometry "$popup"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + (10 + 18 * ($1 - 1)) * HEIGHT / 74)) sleep 0.2 click 1
}
