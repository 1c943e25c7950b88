#!/usr/bin/env bash
# The include check on small trees: each case adds one file to a tree that passes, and the check
# must pass or fail on it, naming the rule. layers_check_test.sh SOURCE_ROOT
set -uo pipefail
root=$1
. "$root/tests/support/tally.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A tree of one header per unit and per shell, whose files include only what they may.
base_tree() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree"/{sky/base,data,chart,page,app/win32,app/gtk}
    cd "$work/tree"
    : >sky/base/types.h; : >page/painter.h; : >app/rule.h
    printf '#include "app/rule.h"\n#include "app/win32/program.h"\n#include <windows.h>\n' >app/win32/program.h
    printf '#include "app/rule.h"\n#include <gtk/gtk.h>\n' >app/gtk/program.h
    printf '#include <windows.h>\n' >page/painter_win32.cpp
    cd - >/dev/null
}

# case EXPECTED FILE CONTENT MESSAGE: with FILE added, the check passes (ok) or fails (refused)
# and prints MESSAGE.
case_() {
    local expected=$1 file=$2 content=$3 message=$4 output status=0
    base_tree
    mkdir -p "$work/tree/$(dirname "$file")"
    printf '%s\n' "$content" >"$work/tree/$file"
    output=$(bash "$root/scripts/check_layers.sh" "$work/tree" 2>&1) || status=$?
    if { [ "$expected" = ok ] && [ $status = 0 ]; } || { [ "$expected" = refused ] && [ $status = 1 ]; }; then
        if [[ $output == *"$message"* ]]; then pass "$expected: $file with $content"; return; fi
    fi
    fail "$expected: $file with $content" "status $status" "$output"
}

case_ ok app/win32/main.cpp '#include "app/win32/program.h"' "stay in their platform files"
case_ ok app/gtk/main.cpp '#include "app/gtk/program.h"' "stay in their platform files"
case_ ok page/clock_win32.cpp '#include <windows.h>' "stay in their platform files"
case_ refused sky/clock.cpp '#include "app/win32/program.h"' "belongs to the shell app/win32"
case_ refused app/rule.cpp '#include "app/gtk/program.h"' "belongs to the shell app/gtk"
case_ refused app/gtk/tray.cpp '#include "app/win32/program.h"' "belongs to the shell app/win32"
case_ refused app/win32/tray.cpp '#include "app/gtk/program.h"' "belongs to the shell app/gtk"
case_ refused sky/clock.cpp '#include "page/painter.h"' "in a unit above its own"
case_ refused page/clock.cpp '#include <windows.h>' "windows.h outside the Windows platform files"
case_ refused app/win32/icons.cpp '#include <gtk/gtk.h>' "GTK header outside the GTK shell"
case_ refused page/text_gtk.cpp '#include <glib/gi18n.h>' "GTK header outside the GTK shell"
tally_end
