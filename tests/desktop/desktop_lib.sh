# Sourced by the tests that drive the Linux program on a virtual display inside a session bus of
# their own (dbus-run-session): starting the program and collecting its exit code, the window's
# page compared with the companion's render, the button colours, the stand-in notification-area
# host, and the stored site.
#
# The caller sets beforehand:
#   root     the source tree
#   build    the native tree that holds orlendis, its test builds, orlendis-cli and close-window
#   present  the fixed present instant of the test builds (for same_page)
# and then starts its display: display_session_start WxH (scripts/display_session.sh), which makes the
# scratch folder $work; desktop_session_start then gives the program a home and configuration folder.
. "$root/tests/support/tally.sh"
. "$root/tests/support/pictures.sh"
. "$root/scripts/display_session.sh"
. "$root/tests/support/program_runs.sh"

python=/usr/bin/python3  # Debian's, with the D-Bus and GLib modules
notifier="$root/tests/desktop/status_notifier.py"

desktop_session_start() {
    export HOME="$work/home" XDG_CONFIG_HOME="$work/config"
    mkdir -p "$HOME" "$XDG_CONFIG_HOME"
    site_file="$XDG_CONFIG_HOME/orlendis/observer"
    trap desktop_session_end EXIT
}

desktop_session_end() {
    local status=$?
    watcher_stop
    end_runs
    display_session_end $status
}

launcher=()  # a command the program runs under, when a check needs one
# start EXE [ENV=VALUE...]: starts the program in the background (tests/support/program_runs.sh),
# with the run number left in last_run.
start() {
    local exe=$1
    shift
    run_in_background env "$@" "${launcher[@]}" "$build/$exe"
}

# still_running N SECONDS: run N has not ended, watched over the whole period.
still_running() {
    local deadline=$((SECONDS + $2))
    while [ $SECONDS -lt $deadline ]; do
        [ -s "$work/rc.$1" ] && return 1
        sleep 0.2
    done
    [ ! -s "$work/rc.$1" ]
}

main_window() { gui_wait_window '^Orlendis$' "${1:-20}"; }
window_shows() { main_window 10 >/dev/null; }
# window_ready: the main window is up with its buttons laid out and drawn (Live sky mode).
window_ready() { main_window >/dev/null && buttons_are $active_fill $normal_fill; }
# window_count NAME-REGEX: how many visible windows have that name; nothing, and failure, when the
# display does not answer.
window_count() {
    local ids
    ids=$(gui_windows "$1") || return 1
    if [ -z "$ids" ]; then echo 0; else wc -l <<<"$ids"; fi
}
# The window manager's close box, sent to the main window (the tests run without a manager).
close_main_window() { local id; id=$(main_window 5) && "$build/close-window" "$id"; }

# shot FILE: the main window's content (without a window manager the X window is the client area).
shot() { local id; id=$(main_window 5) && import -window "$id" "$1" 2>/dev/null; }

# render FILE WxH [render options]: the companion's page at the fixed present instant.
render() {
    rm -f "$1"
    "$build/orlendis-cli" render --now "$present" --size "$2" "${@:3}" --out "$1" >/dev/null 2>&1 && [ -s "$1" ]
}

# page_is ZOOMED [render options]: the window shows the companion's page of that state, apart from the
# buttons; waits up to 15 seconds for a late paint. PAGE_DIFFERENCE is left with the last count.
page_is() {
    local zoomed=$1 deadline=$((SECONDS + 15)) size
    shift
    shot "$work/page.png" || return 1
    size=$(identify -format '%wx%h' "$work/page.png") || return 1
    render "$work/expected.png" "$size" "$@" || return 1
    mask_buttons "$work/expected.png" "$zoomed"
    while :; do
        mask_buttons "$work/page.png" "$zoomed"
        PAGE_DIFFERENCE=$(differing_pixels "$work/page.png" "$work/expected.png") || return 1
        [ "$PAGE_DIFFERENCE" = 0 ] && return 0
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.2
        shot "$work/page.png" || return 1
    done
}
same_page() {  # same_page LABEL ZOOMED [render options]
    local label=$1
    shift
    PAGE_DIFFERENCE="no picture"
    if page_is "$@"; then pass "$label"; else fail "$label" "differing pixels: $PAGE_DIFFERENCE"; fi
}

# pixel_colour FILE X Y: the pixel as six hexadecimal digits, lower case.
pixel_colour() { convert "$1" -format "%[hex:p{$2,$3}]" info: 2>/dev/null | tr 'A-F' 'a-f' | cut -c1-6; }

# The five buttons of a 1030-pixel page: left edge, top edge (logical = device pixels at scale 1).
button_left=(519 622 761 26 932)
button_top=(24 24 188 91 24)
# buttons_are LIVE-SKY-FILL TONIGHT-FILL: the two mode buttons' own fill, inside the focus
# rectangle's inset, waiting up to 10 seconds for the redraw.
buttons_are() {
    local deadline=$((SECONDS + 10)) live tonight
    while :; do
        shot "$work/buttons.png" || return 1
        live=$(pixel_colour "$work/buttons.png" $((button_left[0] + 1)) $((button_top[0] + 1)))
        tonight=$(pixel_colour "$work/buttons.png" $((button_left[1] + 1)) $((button_top[1] + 1)))
        [ "$live" = "$1" ] && [ "$tonight" = "$2" ] && return 0
        [ $SECONDS -lt $deadline ] || { echo "  Live sky $live, Tonight $tonight" >&2; return 1; }
        sleep 0.2
    done
}
active_fill=9fd6c3
normal_fill=1e383c

# click_button SLOT: a click in the middle of button SLOT (0 Live sky, 1 Tonight, 2 Set coordinates,
# 3 Full sky, 4 Guide) of the main window at the top-left corner of the screen.
click_button() {
    local widths=(99 106 245 104 74) heights=(35 35 33 30 35)
    xdotool mousemove $((button_left[$1] + widths[$1] / 2)) $((button_top[$1] + heights[$1] / 2)) click 1
}

# ---- what GTK prints
# gtk_messages N: GTK's, GDK's and GLib's warnings and criticals in run N's output, but for the one
# every GTK 3 program prints on a headless Wayland compositor, which has no seat.
gtk_messages() {
    grep -E '(Gtk|Gdk|GLib|GLib-GObject|GLib-GIO)-(WARNING|CRITICAL)' "$work/log.$1" | grep -v 'gdk_seat_get_keyboard'
}
# check_gtk_quiet: no run so far printed one.
check_gtk_quiet() {
    local run messages found=()
    for run in $(seq 1 "$run_count"); do
        messages=$(gtk_messages "$run") && found+=("run $run:" "$messages")
    done
    if [ ${#found[@]} = 0 ]; then pass "GTK printed no warning in $run_count runs"; else fail "GTK printed no warning" "${found[@]}"; fi
}

# ---- the stand-in notification-area host
watcher_pid=""
watcher_start() {
    rm -f "$work/watcher.ready"
    "$python" "$notifier" watch "$work/watcher.ready" 2>"$work/watcher.log" &
    watcher_pid=$!
    local deadline=$((SECONDS + 10))
    until [ -s "$work/watcher.ready" ]; do
        kill -0 "$watcher_pid" 2>/dev/null && [ $SECONDS -lt $deadline ] || { cat "$work/watcher.log" >&2; return 1; }
        sleep 0.1
    done
}
watcher_stop() {
    [ -n "$watcher_pid" ] || return 0
    kill "$watcher_pid" 2>/dev/null
    wait "$watcher_pid" 2>/dev/null
    watcher_pid=""
}
notifier() { "$python" "$notifier" "$@"; }
# item_registered: waits up to 10 seconds for the program's item to register with the watcher.
item_registered() {
    local deadline=$((SECONDS + 10))
    until [ -n "$(notifier items 2>/dev/null)" ]; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

# ---- the stored site
# store_site HEX: the configuration file holds these bytes; no argument: there is no file.
store_site() {
    rm -rf "$XDG_CONFIG_HOME/orlendis"
    [ $# = 0 ] && return
    mkdir -p "$XDG_CONFIG_HOME/orlendis"
    printf "$(echo "$1" | sed 's/../\\x&/g')" >"$site_file"
}
stored_hex() { od -An -v -tx1 "$site_file" 2>/dev/null | tr -d ' \n'; }

# shows_picture REFERENCE [SECONDS]: waits until the main window shows exactly that picture.
shows_picture() {
    local deadline=$((SECONDS + ${2:-10}))
    while :; do
        shot "$work/now.png" && pictures_same "$work/now.png" "$1" && return 0
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.2
    done
}
