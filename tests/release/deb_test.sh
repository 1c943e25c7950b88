#!/usr/bin/env bash
# The Debian package as a user meets it: built from this native tree, clean under lintian, installed
# with apt, started from its desktop file's Exec line on a virtual display (a second start ends with
# 0, the close box ends the first), and removed again without leaving a file behind.
#
# deb_test.sh SOURCE_DIR NATIVE_BUILD_DIR CLOSE_WINDOW, run inside dbus-run-session.
#   CLOSE_WINDOW is the helper that sends a window the close box's message. Installing needs root,
#   or sudo without a password: without either the test fails.
set -uo pipefail
source=$1
build=$2
close_window=$3
root=$source
. "$source/tests/desktop/desktop_lib.sh"  # the stand-in notification-area host, runs, windows

id=org.orlendis.Orlendis
desktop_file=/usr/share/applications/$id.desktop
metainfo=/usr/share/metainfo/$id.metainfo.xml
installed_files=(/usr/bin/orlendis /usr/bin/orlendis-cli "$desktop_file" "$metainfo"
    /usr/share/doc/orlendis/copyright /usr/share/doc/orlendis/changelog.gz
    /usr/share/man/man1/orlendis.1.gz /usr/share/man/man1/orlendis-cli.1.gz)
for size in 16 24 32 48 64 128 256; do
    installed_files+=("/usr/share/icons/hicolor/${size}x$size/apps/$id.png" "/usr/share/icons/hicolor/${size}x$size/apps/$id-tray.png")
done

display_session_start 1280x1024 || exit 1
installed=""
# as_root COMMAND...: as root, through sudo when the test runs as another user.
as_root() { if [ "$(id -u)" = 0 ]; then env "$@"; else sudo -n env "$@"; fi; }
deb_session_end() {
    local status=$?
    watcher_stop
    end_runs
    [ -z "$installed" ] || as_root DEBIAN_FRONTEND=noninteractive apt-get remove -y -q orlendis >/dev/null 2>&1
    display_session_end $status
}
trap deb_session_end EXIT
# The program's home and configuration in the scratch folder; no accessibility bus.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" NO_AT_BRIDGE=1
mkdir -p "$HOME" "$XDG_CONFIG_HOME"

# ---- the package
if ! bash "$source/scripts/package_deb.sh" "$build" "$work/dist" >"$work/package.log" 2>&1; then
    fail "package_deb.sh builds the package" "$(tail -n 20 "$work/package.log")"
    tally_end
fi
deb="$work/dist/orlendis_1.0.1_amd64.deb"
pass "package_deb.sh builds the package ($(stat -c %s "$deb") bytes)"
depends=$(dpkg-deb -f "$deb" Depends)
# depends_on PACKAGE...: each is a name in the package's Depends.
depends_on() { local p; for p; do grep -qE "(^|, )$p( |,|$)" <<<"$depends" || return 1; done; }
installed_size=$(dpkg-deb -f "$deb" Installed-Size)
check "the catalogue is installed once: Installed-Size is under 140,000 KiB (got $installed_size)" \
    [ "$installed_size" -lt 140000 ]
check "Depends, read from the binaries, names GTK, the indicator library and the C library ($depends)" \
    depends_on libgtk-3-0 libayatana-appindicator3-1 libc6
# The spelling check reads every string of the two 120 MB binaries for minutes and reports only at
# the information level; every other check runs.
lintian -X binaries/spelling "$deb" >"$work/lintian.log" 2>&1
lintian_status=$?
if [ $lintian_status = 0 ] && ! grep -q '^E: ' "$work/lintian.log"; then
    pass "lintian reports no errors"
    grep '^W: ' "$work/lintian.log" | sed 's/^/  /'
else
    fail "lintian reports no errors (exit status $lintian_status)" "$(grep -v '^N:' "$work/lintian.log" | head -n 20)"
fi

if ! as_root true 2>/dev/null; then
    fail "installing the package needs root, or sudo without a password"
    tally_end
fi

# ---- installed with apt. Two runs of this test on one machine take turns, and a copy installed by
# someone else is left alone.
exec 9>"${TMPDIR:-/tmp}/orlendis-package-test.lock"
flock -w 600 9 || { fail "no other run of this test holds the machine's package"; tally_end; }
# dpkg_installed: dpkg lists orlendis as installed.
dpkg_installed() { dpkg-query -W -f='${Status}' orlendis 2>/dev/null | grep -q ' installed$'; }
if dpkg_installed; then
    fail "orlendis is not installed before the test (remove it first: apt-get remove orlendis)"
    tally_end
fi
installed=1
if as_root DEBIAN_FRONTEND=noninteractive apt-get install -y -q -o DPkg::Lock::Timeout=300 "$deb" >"$work/install.log" 2>&1; then
    pass "apt-get install installs the package"
else
    fail "apt-get install installs the package" "$(tail -n 20 "$work/install.log")"
    tally_end
fi
missing=()
for f in "${installed_files[@]}"; do [ -s "$f" ] || missing+=("$f"); done
check "the package installs the programs, desktop file, metainfo, icons, manual pages and documents (missing: ${missing[*]:-none})" \
    [ ${#missing[@]} = 0 ]
# machine_readable_copyright: the format's header, and a stanza for the program and for each data
# source with its terms.
machine_readable_copyright() {
    local file=/usr/share/doc/orlendis/copyright pattern
    head -n 1 "$file" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' || return 1
    for pattern in 'Files: \*' 'Files: data/catalog_blob.S.in .*' 'Files: data/bright_stars.tsv .*' \
        'Files: sky/planet_elements.cpp' 'License: BSD-2-Clause' 'License: BSD-3-Clause'; do
        grep -qx "$pattern" "$file" || { echo "  no line $pattern"; return 1; }
    done
}
check "the copyright file is machine-readable, with stanzas for the program, the stars, the figures and the planets" \
    machine_readable_copyright
# program_licence: the paragraph of Files: * names Expat (the MIT licence), and a paragraph of its
# own gives that licence's text.
program_licence() {
    local file=/usr/share/doc/orlendis/copyright
    awk -v RS= '/^Files: \*\n/' "$file" | grep -qx 'License: Expat' &&
        awk -v RS= '/^License: Expat\n/' "$file" | grep -q 'Permission is hereby granted, free of charge'
}
check "the program's files are under the Expat (MIT) licence, its text given in full" program_licence
check "orlendis-cli is the program under another name" [ "$(readlink /usr/bin/orlendis-cli)" = orlendis ]
# accepted COMMAND...: the validator's verdict; its report is shown only when it refuses.
accepted() { "$@" >"$work/validator.log" 2>&1 || { cat "$work/validator.log"; return 1; }; }
check "desktop-file-validate accepts the installed desktop file" accepted desktop-file-validate "$desktop_file"
check "appstreamcli accepts the installed metainfo" accepted appstreamcli validate --no-net --no-color "$metainfo"
check "the installed orlendis-cli finds its embedded catalogue whole" grep -qx '121926196 2539913 valid' \
    <(/usr/bin/orlendis-cli catalog info)

# ---- started as a desktop starts it
exec_line=$(sed -n 's/^Exec=//p' "$desktop_file" | head -n 1)
# Field codes (%U and the like) stand for files the launcher passes; the program takes none.
read -ra command <<<"$(sed -E 's/ *%[fFuUick]//g' <<<"$exec_line")"
# start_from_desktop_file: runs the Exec line in the background (tests/support/program_runs.sh).
start_from_desktop_file() { run_in_background "${command[@]}"; }

# first_window: waits up to 30 s for the window of run 1, and fails at once when the run ends first.
first_window() {
    local deadline=$((SECONDS + 30))
    while [ ! -s "$work/rc.1" ] && [ $SECONDS -lt $deadline ]; do
        gui_wait_window '^Orlendis$' 1 && return 0
    done
    return 1
}
watcher_start || fail "the stand-in notification-area host starts"
start_from_desktop_file
if window=$(first_window); then
    pass "the Exec line ($exec_line) opens the window titled Orlendis"
else
    fail "the Exec line ($exec_line) opens the window titled Orlendis" "$(cat "$work/log.1" 2>/dev/null)"
    tally_end
fi
executable=$(readlink "/proc/$(cat "$work/pid.1")/exe")
check "the running program is the installed /usr/bin/orlendis (got $executable)" [ "$executable" = /usr/bin/orlendis ]
# The window's icon comes from the icon theme by name, once the first frame is shown: GTK sets
# _NET_WM_ICON only when the theme had it.
window_icon_set() {
    local deadline=$((SECONDS + 10))
    until xprop -id "$window" _NET_WM_ICON | grep -q '^_NET_WM_ICON(CARDINAL) = '; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.2
    done
}
check "the installed program finds its window icon in the icon theme" window_icon_set
check "the icon theme finds the notification-area icon a tray host asks for" /usr/bin/python3 -c '
import sys, gi
gi.require_version("Gtk", "3.0")
from gi.repository import Gtk
sys.exit(0 if Gtk.IconTheme.get_default().has_icon(sys.argv[1]) else 1)' "$id-tray"

# With a notification-area host the close box hides the window, and a second start from the Exec
# line shows it again; Quit from the item's menu ends the first start.
check "the item registers with the host" item_registered
"$close_window" "$window" || fail "the close box's message is sent to the window"
check "with a host the close box hides the window" gui_wait_gone '^Orlendis$' 10
start_from_desktop_file
second=$(exit_code $last_run)
check "a second start from the Exec line ends with 0 (got $second)" [ "$second" = 0 ]
check "and shows the hidden window" window_shows
check "one window is left after the second start" [ "$(window_count '^Orlendis$')" = 1 ]
notifier click Quit
first=$(exit_code 1)
check "the menu's Quit ends the first start with 0 (got $first)" [ "$first" = 0 ]
watcher_stop

start_from_desktop_file
if window=$(main_window); then
    "$close_window" "$window" || fail "the close box's message is sent to the window"
    ended=$(exit_code $last_run)
    check "without a host the close box ends the program with 0 (got $ended)" [ "$ended" = 0 ]
else
    fail "a start without a host opens the window" "$(cat "$work/log.$last_run" 2>/dev/null)"
fi

# ---- removed with apt
if as_root DEBIAN_FRONTEND=noninteractive apt-get remove -y -q -o DPkg::Lock::Timeout=300 orlendis >"$work/remove.log" 2>&1; then
    installed=""
    pass "apt-get remove removes the package"
else
    fail "apt-get remove removes the package" "$(tail -n 20 "$work/remove.log")"
fi
left=()
for f in "${installed_files[@]}" /usr/share/doc/orlendis; do [ -e "$f" ] && left+=("$f"); done
check "no file of the package is left (left: ${left[*]:-none})" [ ${#left[@]} = 0 ]
if dpkg_installed; then fail "dpkg no longer lists orlendis as installed"; else pass "dpkg no longer lists orlendis as installed"; fi
tally_end
