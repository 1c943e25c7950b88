#!/usr/bin/env bash
# The program soak sees a leak: on the test build Orlendis-leaking-guide.exe, which keeps one GDI
# object more each time the guide opens (tests/soak/leaking_guide_win32.cpp), the soak must fail,
# and for that reason alone: its GDI checks fail while every action and its other checks pass.
# It borrows the prefix of the window tests (wineprefix-gui), taking its turn with them, so that it
# can run beside the soak of the program itself without making a prefix of its own.
#
# soak_sees_leak_test.sh BUILD_DIR [CYCLES]   (CYCLES as the soak takes them, default 3)
set -uo pipefail
build=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/support/tally.sh"
output=$(ORLENDIS_WINEPREFIX="$build/wineprefix-gui" \
    bash "$root/tests/soak/program_soak.sh" "$build" "${2:-3}" Orlendis-leaking-guide.exe 2>&1)
status=$?
printf '%s\n' "$output" | grep -E '^(after cycle|ok:|FAILED:|[0-9]+ passed)'
failures=$(grep '^FAILED:' <<<"$output")
check "the soak of the leaking build fails (exit $status)" [ "$status" != 0 ]
check "its GDI trend check fails" grep -q '^FAILED: GDI objects .*no upward trend' <<<"$failures"
check "nothing else fails" [ -z "$(grep -v '^FAILED: GDI objects' <<<"$failures")" ]
check "its other checks ran and passed" grep -q '^ok: windows never change' <<<"$output"
tally_end
