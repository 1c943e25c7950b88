#!/usr/bin/env bash
# Fails when a source file includes a header of a unit above its own, a shell's file from outside
# that shell, or a window system's header outside that system's platform files. The units, from the
# bottom up; a file belongs to the unit with the longest matching folder, and tools/ and tests/
# stand above them all. The two programs' shells, app/win32/ and app/gtk/, stand on top of app/:
# nothing else includes them, and neither includes the other. windows.h is for the Windows shell
# and the *_win32 realisations of the core and the companion; GTK, GDK, GLib and the app
# indicator are for the GTK shell alone.
# check_layers.sh [SOURCE_ROOT]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
units=(sky/base app/state sky data page/surface page/text chart page app)
shells=(app/win32 app/gtk)

unit_rank() {  # rank of the unit that holds path $1; the top rank for anything outside the units
    local path=$1 best=-1 best_len=0 i
    for i in "${!units[@]}"; do
        local u=${units[$i]}
        if [[ $path == "$u"/* && ${#u} -gt $best_len ]]; then best=$i; best_len=${#u}; fi
    done
    [ "$best" -ge 0 ] && echo "$best" || echo "${#units[@]}"
}

shell_of() {  # the shell folder that holds path $1, or nothing
    local shell
    for shell in "${shells[@]}"; do
        [[ $1 == "$shell"/* ]] && echo "$shell"
    done
    return 0
}

status=0
while IFS= read -r file; do
    own=$(unit_rank "$file")
    own_shell=$(shell_of "$file")
    while IFS= read -r included; do
        [ -n "$included" ] || continue
        [ -e "$included" ] || continue  # generated or outside the tree
        included_shell=$(shell_of "$included")
        if [ -n "$included_shell" ] && [ "$included_shell" != "$own_shell" ]; then
            echo "$file includes $included, which belongs to the shell $included_shell"
            status=1
        elif [ "$(unit_rank "$included")" -gt "$own" ]; then
            echo "$file includes $included, which lies in a unit above its own"
            status=1
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
    case "$file" in
        app/win32/* | *_win32.cpp | *_win32.h) ;;
        *) grep -q '^[[:space:]]*#[[:space:]]*include[[:space:]]*<windows\.h>' "$file" &&
            { echo "$file includes windows.h outside the Windows platform files"; status=1; } ;;
    esac
    case "$file" in
        app/gtk/*) ;;
        *) grep -q -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(gtk|gdk|glib|gio|libayatana-appindicator)/' "$file" &&
            { echo "$file includes a GTK header outside the GTK shell"; status=1; } ;;
    esac
done < <(find sky data chart page app -name '*.cpp' -o -name '*.h' | sort)
[ $status = 0 ] && echo "includes run downward only, the shells stay apart, and window-system headers stay in their platform files"
exit $status
