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
