#!/usr/bin/env bash
# Runs one Windows program under the project's Wine prefix and returns its exit code.
# Console programs run without a display. Programs in one prefix run one at a time: Wine keeps the
# user's locale in the prefix's registry, so a program started at the same moment under another
# language (a test's Spanish render beside another test's English one) would read the other's.
. "$(dirname "$0")/wine_env.sh"
unset DISPLAY
exec flock -o "$WINEPREFIX.lock" wine "$@"
