# Sourced by scripts that drive a program on a virtual display of their own (Xvfb): the session's
# scratch folder, display and locale, ended by a trap, and the X window helpers the GUI tests share.
# scripts/gui_session.sh adds a Wine prefix on top.
#
# display_session_start [--user-locale] WxH
#   makes the scratch folder $work (kept, and its path printed, when ORLENDIS_KEEP_WORK is set),
#   starts Xvfb on a display number no other server holds and exports DISPLAY, exports the locale
#   the tests' expectations are written in (TZ=UTC, LANG=C.UTF-8, no LC_ALL; --user-locale keeps
#   the caller's), and sets a trap on EXIT that ends the display and removes the folder.

session_xvfb_pid=""
work=""

display_session_start() {
    local keep_locale=""
    [ "$1" = --user-locale ] && { keep_locale=1; shift; }
    work=$(mktemp -d) || return 1
    trap display_session_end EXIT
    [ -n "$keep_locale" ] || export TZ=UTC LANG=C.UTF-8 LC_ALL=
    # Xvfb picks a free display number itself and writes it once it accepts connections, so that
    # sessions started at the same moment never share a display.
    Xvfb -displayfd 3 -noreset -screen 0 "${1}x24" -nolisten tcp 3>"$work/.display" >/dev/null 2>&1 &
    session_xvfb_pid=$!
    local deadline=$((SECONDS + 20))
    while ! grep -q '^[0-9]' "$work/.display" 2>/dev/null; do
        if ! kill -0 "$session_xvfb_pid" 2>/dev/null || [ $SECONDS -ge $deadline ]; then
            echo "display_session_start: Xvfb did not start" >&2
            return 1
        fi
        sleep 0.1
    done
    export DISPLAY=":$(head -n 1 "$work/.display")"
}

display_session_end() {
    if [ -n "$session_xvfb_pid" ]; then
        kill "$session_xvfb_pid" 2>/dev/null
        wait "$session_xvfb_pid" 2>/dev/null
        session_xvfb_pid=""
    fi
    [ -n "$work" ] || return 0
    if [ -n "${ORLENDIS_KEEP_WORK:-}" ]; then echo "scratch folder kept: $work" >&2; else rm -rf "$work"; fi
    work=""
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
                gui_geometry "$id" || continue
                if [ $((WIDTH * HEIGHT)) -gt $best_area ]; then best=$id; best_area=$((WIDTH * HEIGHT)); fi
            done
            [ -n "$best" ] && { echo "$best"; return 0; }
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

# gui_stacked_above ID OTHER-ID...: window ID lies above each of the others (xwininfo lists the
# screen's top-level windows top first).
gui_stacked_above() {
    local order own other position
    order=$(xwininfo -root -children | awk '$1 ~ /^0x/ { print $1 }')
    own=$(grep -n -x "$(printf '0x%x' "$1")" <<<"$order" | cut -d: -f1)
    [ -n "$own" ] || return 1
    for other in "${@:2}"; do
        position=$(grep -n -x "$(printf '0x%x' "$other")" <<<"$order" | cut -d: -f1)
        [ -n "$position" ] && [ "$own" -lt "$position" ] || return 1
    done
}

# gui_raised SECONDS ID OTHER-ID...: waits up to SECONDS for window ID to lie above the others.
gui_raised() {
    local deadline=$((SECONDS + $1))
    shift
    while [ $SECONDS -lt $deadline ]; do
        gui_stacked_above "$@" && return 0
        sleep 0.2
    done
    return 1
}

# gui_geometry ID: sets X Y WIDTH HEIGHT for the window; fails, setting nothing, when it is gone.
gui_geometry() {
    local geometry
    geometry=$(xdotool getwindowgeometry --shell "$1" 2>/dev/null) || return 1
    eval "$geometry"
}
