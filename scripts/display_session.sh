# Sourced by scripts that drive a program on a virtual display of their own (Xvfb): the session's
# scratch folder, display and locale, ended by a trap, and the X window helpers the GUI tests share.
# scripts/gui_session.sh adds a Wine prefix on top.
#
# display_session_start [--user-locale] WxH
#   makes the scratch folder $work (kept, and its path printed, when the script fails or
#   ORLENDIS_KEEP_WORK is set),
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
    xvfb_start "$1" "$work/.display" || return 1
    session_xvfb_pid=$XVFB_PID
    export DISPLAY=":$(head -n 1 "$work/.display")"
}

# xvfb_start WxH FILE: starts an Xvfb of that size in the background, waits until it accepts
# connections and leaves its process id in XVFB_PID; FILE gets the display number, FILE.log its log.
# Xvfb picks a free display number itself and writes it once it accepts connections, so that
# sessions started at the same moment never share a display. -noreset: by default the server
# resets whenever its last client disconnects, and a program connecting in that moment (right
# after an xdotool call or the previous run of the program ended) is refused the display.
xvfb_start() {
    local deadline=$((SECONDS + 20))
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset 3>"$2" >"$2.log" 2>&1 &
    XVFB_PID=$!
    while ! grep -q '^[0-9]' "$2" 2>/dev/null; do
        if ! kill -0 "$XVFB_PID" 2>/dev/null || [ $SECONDS -ge $deadline ]; then
            echo "xvfb_start: Xvfb did not start" >&2
            cat "$2.log" >&2
            kill "$XVFB_PID" 2>/dev/null
            return 1
        fi
        sleep 0.1
    done
}

# display_session_end [STATUS]: ends the display and removes the scratch folder, which is kept,
# and its path printed, when STATUS (default: the status the script is ending with) is not 0 or
# ORLENDIS_KEEP_WORK is set: the programs' output and the last pictures are in it.
display_session_end() {
    local status=${1:-$?}
    if [ -n "$session_xvfb_pid" ]; then
        kill "$session_xvfb_pid" 2>/dev/null
        wait "$session_xvfb_pid" 2>/dev/null
        session_xvfb_pid=""
    fi
    [ -n "$work" ] || return 0
    if [ -n "${ORLENDIS_KEEP_WORK:-}" ] || [ "$status" != 0 ]; then
        echo "scratch folder kept: $work" >&2
    else
        rm -rf "$work"
    fi
    work=""
}

# within SECONDS COMMAND...: runs COMMAND until it succeeds, for at most SECONDS.
within() {
    local deadline=$((SECONDS + $1))
    until "${@:2}"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.2
    done
}

# bind_spare_key KEYSYM [SHIFTED]: the keyboard map gets the keysym on its first free key, so that
# typing it is a key like any other. xdotool otherwise binds a free key to a character the map
# lacks only for the moment of typing it, and a busy client can read the key after it was unbound.
bind_spare_key() {
    local code
    xmodmap -pke 2>/dev/null | grep -qw "$1" && return 0
    code=$(xmodmap -pke 2>/dev/null | awk '$1 == "keycode" && NF == 3 && $2 > 8 { print $2; exit }')
    [ -n "$code" ] && xmodmap -e "keycode $code = $1 ${2:-$1}" && xmodmap -pke | grep -qw "$1"
}

# clipboard_offer FILE: offers the file's bytes as the clipboard (xclip in the background, its
# process id in CLIPBOARD_PID) and waits until the clipboard gives them back, so that a paste
# that follows pastes them; fails, naming the file, when it does not within 10 seconds.
clipboard_holds() { xclip -selection clipboard -o 2>/dev/null | cmp -s - "$1"; }
clipboard_offer() {
    xclip -selection clipboard -quiet -i "$1" >/dev/null 2>&1 &
    CLIPBOARD_PID=$!
    within 10 clipboard_holds "$1" || { echo "clipboard_offer: the clipboard does not hold $1" >&2; return 1; }
}

# gui_windows NAME-REGEX: the visible X windows whose name matches, one id a line. xdotool's
# search ends with 1 both when nothing matches and when the display does not answer: no match
# counts only when the display answers, and otherwise gui_windows fails with the reason.
gui_windows() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null && return 0
    xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    echo "gui_windows: the display $DISPLAY does not answer" >&2
    return 2
}
# gui_no_window NAME-REGEX: no visible window of that name (fails too when the display is gone).
gui_no_window() { local ids; ids=$(gui_windows "$1") && [ -z "$ids" ]; }
gui_window_shows() { ! gui_no_window "$1"; }  # gui_window_shows NAME-REGEX (also when the display is gone)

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
    local deadline=$((SECONDS + ${2:-30})) ids
    while [ $SECONDS -lt $deadline ]; do
        ids=$(gui_windows "$1") || return 1
        [ -z "$ids" ] && return 0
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

# gui_on_top ID: window ID is the uppermost visible top-level window.
gui_on_top() {
    local visible id
    visible=$(xdotool search --onlyvisible --maxdepth 1 --name '' 2>/dev/null) || return 1
    for id in $(xwininfo -root -children | awk '$1 ~ /^0x/ { print $1 }'); do
        grep -qx "$((id))" <<<"$visible" || continue
        [ "$((id))" = "$1" ]
        return
    done
    return 1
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
