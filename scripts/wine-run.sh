#!/usr/bin/env bash
# Runs one Windows program under the project's Wine prefix and returns its exit code.
# Console programs run without a display.
. "$(dirname "$0")/wine_env.sh"
unset DISPLAY
exec wine "$@"
