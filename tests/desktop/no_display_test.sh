#!/usr/bin/env bash
# The Linux program started where no display answers: it says so on standard error and ends with 4,
# a code of its own, before it reads anything else. no_display_test.sh PROGRAM
set -uo pipefail
program=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/support/tally.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 0700 "$work/runtime"  # no Wayland socket in it

# case LABEL DISPLAY WAYLAND_DISPLAY: the program's exit code and its message.
case_() {
    local label=$1 status=0
    env -u DISPLAY -u WAYLAND_DISPLAY ${2:+DISPLAY=$2} ${3:+WAYLAND_DISPLAY=$3} XDG_RUNTIME_DIR="$work/runtime" \
        timeout 20 "$program" >"$work/out" 2>"$work/err" || status=$?
    if [ "$status" = 4 ] && grep -q '^orlendis: no display to open' "$work/err"; then
        pass "$label: ends with 4 and says why"
    else
        fail "$label: ends with 4 and says why" "exit $status" "$(cat "$work/err")"
    fi
}
case_ "neither variable set" "" ""
case_ "an X display that does not answer" ":4095" ""
case_ "a Wayland display that does not answer" "" "wayland-orlendis-none"
tally_end
