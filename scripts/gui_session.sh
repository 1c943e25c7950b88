# Sourced by scripts that drive the Windows program on a display: a Wine session in a prefix of its
# own on a virtual display (scripts/display_session.sh), and the notification-area helpers.
#
# gui_session_start PREFIX [--user-locale] WxH
#   makes the Wine prefix PREFIX once (scripts/wine_prefix.sh) and exports it, then starts the
#   display session (scratch folder $work, Xvfb, locale); the trap on EXIT also ends the prefix's
#   Wine session. Console programs keep running in the project's console prefix through
#   scripts/wine-run.sh with ORLENDIS_WINEPREFIX emptied.
. "$(dirname "${BASH_SOURCE[0]}")/wine_env.sh"
. "$(dirname "${BASH_SOURCE[0]}")/display_session.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../tests/support/pictures.sh"

gui_session_start() {
    export ORLENDIS_WINEPREFIX=$1 WINEPREFIX=$1
    shift
    trap gui_session_end EXIT
    bash "$repo_root/scripts/wine_prefix.sh" || return 1
    # The prefix's last session (the test before, in the same prefix) has ended: a program started
    # while its server is still going down ends with 1 and no window.
    wineserver -w
    display_session_start "$@" || return 1
    trap gui_session_end EXIT  # again: the display's start set a trap of its own
}

# gui_wait_painted ID FILE [SECONDS]: waits (default 30 s) until the window's picture is steady and
# shows the page's background colour, which only the page's paint puts there; the picture is left
# in FILE.
gui_wait_painted() {
    local deadline=$((SECONDS + ${3:-30})) colours
    until stable_shot "$1" "$2" 2>/dev/null && colours=$(convert "$2" -format '%c' histogram:info:-) &&
        grep -qi '#101F26' <<<"$colours"; do
        [ $SECONDS -lt $deadline ] || { echo "gui_wait_painted: the window shows no painted page" >&2; return 1; }
        sleep 0.2
    done
}

# Ends the prefix's Wine session, then the display and the scratch folder.
gui_session_end() {
    local status=$?
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
    display_session_end $status
}

# The notification area: without a desktop tray Wine shows its own "Wine System Tray" window, in
# which the program's icon is the only one, at the left end of the row below the caption. The
# window is raised above the main window first.
# gui_tray_click BUTTON [ICON_SIZE]: clicks the icon (ICON_SIZE: the small-icon size, 16 at 96 dpi).
gui_tray_click() {
    local tray size=${2:-16}
    tray=$(gui_wait_window '^Wine System Tray$' 10) || return 1
    # Raised again until it is on top: Wine restacks its own windows, as when the program's window
    # is activated again right after a box of it closed, and that may come after a raise.
    raised_on_top() { xdotool windowraise "$1" && gui_on_top "$1"; }
    within 5 raised_on_top "$tray" || { echo "gui_tray_click: Wine's tray window did not come to the top" >&2; return 1; }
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

# gui_choose_in_popup N [ICON_SIZE]: opens the popup and presses item N: 1 Live sky, 2 Tonight,
# 3 Set coordinates, 4 Night vision (a check box), 5 Quit (items 16 dialog units high at 2, 20, 38,
# 56 and 74 of 92).
gui_choose_in_popup() {
    local popup
    gui_open_tray_popup "${2:-16}" || return 1
    popup=$(gui_popup_window) || return 1
    gui_geometry "$popup"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + (10 + 18 * ($1 - 1)) * HEIGHT / 92)) sleep 0.2 click 1
}
