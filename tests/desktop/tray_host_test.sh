#!/usr/bin/env bash
# The Linux program and a notification-area host that comes and goes: a host that goes away while
# the window is hidden brings the window back, the close box then ends the program as it does
# without a host, and a host that comes back gets the item again.
#
# tray_host_test.sh BUILD_DIR FIXED_PRESENT, run inside dbus-run-session.
set -uo pipefail
build=$1
present=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/desktop/desktop_lib.sh"
display_session_start 1280x1024 || exit 1
desktop_session_start
program=orlendis-fixed-clock

watcher_start || { fail "the stand-in host starts"; tally_end; }
start $program
main_window >/dev/null || { fail "the window opens"; tally_end; }
check "the item registers with the host" item_registered
close_main_window
check "with a host the close box hides the window" gui_wait_gone '^Orlendis$' 10
watcher_stop
check "the host going away brings the window back" window_shows
watcher_start || fail "the stand-in host starts again"
check "a host that comes back gets the item again" item_registered
close_main_window
check "and the close box hides the window again" gui_wait_gone '^Orlendis$' 10
check "while the program keeps running" still_running "$last_run" 2
watcher_stop
check "the host going away a second time brings the window back" window_shows
close_main_window
check "without the host the close box ends the program with 0" [ "$(exit_code "$last_run")" = 0 ]
tally_end
