#!/usr/bin/env bash
# Orlendis.exe's start-up and its one store under faults, under Wine on a virtual display: the
# stored site in wrong shapes, damaged and missing catalogues, the single-instance mutex held by a
# process without a window, two starts at the same moment, and a registry that refuses the save.
# Each gets the answer the program's rules give it, and the stored value is never left
# half-written: after every run it is byte for byte what it was, or exactly what Save was given.
#
# startup_faults_test.sh BUILD_DIR FIXED_PRESENT NATIVE_CLI
#   BUILD_DIR holds Orlendis.exe, its test builds and the helpers; FIXED_PRESENT is the present
#   instant of Orlendis-fixed-clock.exe; NATIVE_CLI is the native companion (for the stored bytes).
set -uo pipefail
build=$1
present=$2
native_cli=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/e2e/e2e_lib.sh"
gui_session_start "$build/wineprefix-reliability" 1920x1200 || exit 1

key='HKCU\Software\Orlendis'
montreal=0000000000c0464000000000005052c0  # 45.5, -73.25

# shows_page LABEL REFERENCE: the window opens and shows the reference page (buttons masked), waiting
# up to 15 seconds for a late paint.
shows_page() {
    local deadline=$((SECONDS + 15)) differing
    while :; do
        client_shot "$work/page.png" && mask_buttons "$work/page.png" 0 &&
            differing=$(differing_pixels "$work/page.png" "$2" 1) || differing="none: cannot compare"
        [ "$differing" = 0 ] && { pass "$1"; return; }
        [ $SECONDS -lt $deadline ] || { fail "$1 (differing pixels: $differing)"; return; }
    done
}

# ---- references: the companion's pages of the Greenwich example, of 45.5 N 73.25 W and of 0 N 0 E
# at the size of the window's client area
clear_store || { echo "FAILED: the store is cleared"; exit 1; }
start Orlendis-fixed-clock.exe
client_shot "$work/first.png" || { echo "FAILED: the window did not open"; exit 1; }
quit_and_check "first start"
reference() {  # reference NAME [render options]
    companion_render "$work/$1.png" "${CLIENT_WIDTH}x$CLIENT_HEIGHT" "${@:2}" && mask_buttons "$work/$1.png" 0 ||
        { echo "FAILED: the companion renders the reference $1"; exit 1; }
}
reference example
reference montreal --lat 45.5 --lon -73.25
reference zero --lat 0 --lon 0
check "the references of the example and of 45.5 N 73.25 W differ" pictures_differ "$work/example.png" "$work/montreal.png"
check "the references of the example and of 0 N 0 E differ" pictures_differ "$work/example.png" "$work/zero.png"

store_is() {  # store_is TEXT: the store read back is TEXT (as stored prints it)
    local now
    now=$(stored) && [ "$now" = "$1" ] && return 0
    echo "  the store holds: ${now:-nothing}" >&2
    return 1
}

# ---- the stored value in shapes program_test.sh does not try: only a 16-byte REG_BINARY named
# Observer with both halves in range counts; registry names are case-insensitive
inf=000000000000f07f
while read -r label type bytes name expected; do
    [ -n "$label" ] || continue
    case $type in
        none) clear_store ;;
        subkey) clear_store && registry add "$key\\Observer" /f && [ "$(stored | tail -n 1)" = '@=""' ] ;;
        *) clear_store && put_value "$type" "$bytes" "$name" ;;
    esac || { fail "stored $label: the store is seeded"; continue; }
    before=$(stored) || { fail "stored $label: the store is read"; continue; }
    start Orlendis-fixed-clock.exe
    shows_page "stored $label: the $expected page" "$work/$expected.png"
    quit_and_check "stored $label"
    check "stored $label: left as it was" store_is "$before"
done <<CASES
empty-binary 3 - Observer example
32-bytes 3 $montreal$montreal Observer example
reg-none-16-bytes 0 $montreal Observer example
reg-sz-16-bytes 1 $montreal Observer example
reg-qword-16-bytes b $montreal Observer example
default-value-only 3 $montreal @ example
observer-a-subkey subkey - - example
latitude-infinite 3 ${inf}0000000000000000 Observer example
name-in-capitals 3 $montreal OBSERVER montreal
smallest-subnormals 3 01000000000000000100000000000000 Observer zero
CASES

big_windows() {  # the visible windows called Orlendis that are main windows, not dialogs
    local id count=0
    for id in $(gui_windows '^Orlendis$'); do
        gui_geometry "$id" || continue
        [ "$WIDTH" -ge 900 ] && count=$((count + 1))
    done
    echo $count
}
main_window_shows() { [ "$(big_windows)" != 0 ]; }

# ---- damaged catalogues: the message (a small window), Return closes it, exit code 1, no main
# window, the store untouched
put_value 3 "$montreal" && before=$(stored) || { echo "FAILED: the store is seeded"; exit 1; }
for damaged in Orlendis-one-byte-short Orlendis-index-only Orlendis-first-count-not-zero Orlendis-no-catalog; do
    start "$damaged.exe"
    if dialog=$(gui_wait_window '^Orlendis$' 20); then
        gui_geometry "$dialog"
        check "$damaged: the message dialog, not the main window (${WIDTH}x$HEIGHT)" [ "$WIDTH" -lt 600 ]
        xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) sleep 0.2 key Return
    else
        check "$damaged: the message dialog" false
    fi
    ended=$(exit_unseen "$last_run" main_window_shows)
    check "$damaged: ends with 1 after the message and never shows the main window (got $ended)" [ "$ended" = 1 ]
    check "$damaged: no window is left" gui_wait_gone '^Orlendis$' 5
    check "$damaged: the store is left as it was" store_is "$before"
done

# ---- the mutex held by a process without a window: a start ends at once with 0 and shows nothing.
# The holder keeps the mutex until the test creates its release file.
(wine "$build/orlendis-mutex-holder.exe" "$(winepath -w "$work/release" 2>/dev/null)" >"$work/holder.out" 2>/dev/null
 echo $? >"$work/holder.rc") &
deadline=$((SECONDS + 20))
until grep -q held "$work/holder.out" 2>/dev/null || [ -s "$work/holder.rc" ] || [ $SECONDS -ge $deadline ]; do sleep 0.2; done
check "the helper holds the mutex" grep -q held "$work/holder.out"
start Orlendis-fixed-clock.exe
ended=$(exit_unseen "$last_run" gui_window_shows '^Orlendis$')
check "with the mutex held elsewhere a start ends with 0 and no window appears (got $ended)" [ "$ended" = 0 ]
check "... and the holder still runs" [ ! -e "$work/holder.rc" ]
touch "$work/release"
deadline=$((SECONDS + 20))
until [ -s "$work/holder.rc" ] || [ $SECONDS -ge $deadline ]; do sleep 0.2; done
check "the holder lets go when told and ends with 0" [ "$(cat "$work/holder.rc" 2>/dev/null)" = 0 ]
start Orlendis-fixed-clock.exe
check "once the holder has gone a start opens the window" window_shows
quit_and_check "after the holder"

# ---- two starts at the same moment: exactly one window, and both processes end with 0
# Watched from the two starts until one of them has ended and the other's window is up: at no
# moment may two main windows show.
for round in 1 2 3; do
    start Orlendis-fixed-clock.exe
    first=$last_run
    start Orlendis-fixed-clock.exe
    second=$last_run
    most=0 shown=0
    deadline=$((SECONDS + 30))
    while [ $SECONDS -lt $deadline ]; do
        shown=$(big_windows)
        [ "$shown" -gt "$most" ] && most=$shown
        { [ -s "$work/rc.$first" ] || [ -s "$work/rc.$second" ]; } && [ "$shown" -ge 1 ] && break
        sleep 0.1
    done
    if [ -s "$work/rc.$first" ]; then ended=$first last_run=$second; else ended=$second last_run=$first; fi
    check "two at once, round $round: one start ends with 0 and the other's window shows" \
        [ "$(exit_code "$ended" 1)" = 0 -a "$shown" -ge 1 ]
    check "two at once, round $round: never more than one window (at most $most)" [ "$most" -le 1 ]
    check "two at once, round $round: the window's start still runs" [ ! -e "$work/rc.$last_run" ]
    quit_and_check "two at once, round $round"
done

# ---- Save into a store that refuses it. The dialog is opened with the Set coordinates button; a
# refused save keeps the dialog open with its message, and the store keeps what it held.
set_coordinates() {  # set_coordinates LAT LON: types both fields and presses Return
    # 0: the dialog closed; 1: it stayed open and shows a message; 2: neither within 10 seconds.
    client_shot "$work/before-dialog.png" || return 2
    xdotool mousemove $((CLIENT_X + CLIENT_WIDTH - 292 + 23 + 120)) $((CLIENT_Y + 204)) sleep 0.2 click 1
    local dialog deadline
    dialog=$(gui_wait_window '^Observing site$' 10) || return 2
    dialog_geometry "$dialog" 233 125 || return 2
    xdotool mousemove $((DX + 4)) $((DY + 4)) sleep 0.2 key ctrl+a type -- "$1"
    xdotool key Tab sleep 0.2 key ctrl+a type -- "$2"
    message_line "$work/no-message.png" || return 2
    xdotool key Return
    deadline=$((SECONDS + 10))
    while [ $SECONDS -lt $deadline ]; do
        gui_no_window '^Observing site$' && return 0
        # The picture counts only when the dialog was still there after it was taken.
        message_line "$work/message.png" && [ -n "$(gui_windows '^Observing site$')" ] &&
            pictures_differ "$work/message.png" "$work/no-message.png" && return 1
        sleep 0.2
    done
    return 2
}
# message_line FILE: the dialog's message line, dialog units 12,77 to 222,94 (dialog_geometry first).
message_line() {
    import -window root -crop "$(px_x 210)x$(px_y 17)+$((DX + $(px_x 12)))+$((DY + $(px_y 77)))" +repage "$1" 2>/dev/null
}
close_dialog() {
    local dialog
    dialog=$(gui_wait_window '^Observing site$' 5) || return 0
    gui_geometry "$dialog"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + 8)) sleep 0.2 key Escape
    gui_wait_gone '^Observing site$' 5
}

put_value 3 "$montreal" && before=$(stored) || { echo "FAILED: the store is seeded"; exit 1; }
wine "$build/orlendis-registry-lock.exe" deny-write 'Software\Orlendis' >/dev/null 2>&1
locked=$?
check "the store's key refuses writing" [ $locked = 0 ]
start Orlendis-fixed-clock.exe
main_window >/dev/null
set_coordinates 91 0
closed=$?
check "a latitude of 91 keeps the dialog open with a message" [ $closed = 1 ]
cp "$work/message.png" "$work/range-message.png"
close_dialog
set_coordinates 12.5 -45.25
closed=$?
check "a read-only store keeps the dialog open with a message" [ $closed = 1 ]
cp "$work/message.png" "$work/save-message.png"
check "with another message than the range's" \
    pictures_differ "$work/range-message.png" "$work/save-message.png"
close_dialog
check "a refused save leaves the store as it was" store_is "$before"
shows_page "a refused save keeps the page of the stored site" "$work/montreal.png"
quit_and_check "read-only store"
wine "$build/orlendis-registry-lock.exe" allow 'Software\Orlendis' >/dev/null 2>&1

# A missing key is made by the save, which stores exactly the 16 bytes of the typed site.
clear_store || fail "the store is cleared before the save"
start Orlendis-fixed-clock.exe
main_window >/dev/null
set_coordinates 12.5 -45.25
closed=$?
check "with the key missing Save closes the dialog" [ $closed = 0 ]
expected=$("$native_cli" site encode 12.5 -45.25)
check "the save made the key with the 16 bytes of 12.5 -45.25" \
    store_is "$(printf '[HKEY_CURRENT_USER\\Software\\Orlendis]\n%s' "$(export_line Observer 3 "$expected")")"
quit_and_check "missing key"
clear_store

tally_end
