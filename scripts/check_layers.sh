#!/usr/bin/env bash
# Fails when a source file includes a header of a unit above its own, or a window system's header
# outside that system's platform files: windows.h only in *_win32 files, GTK, GDK, GLib and the app
# indicator only in *_gtk files. The units, from the bottom up; a file belongs to the unit with the
# longest matching folder, and tools/ and tests/ stand above them all.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
units=(sky/base app/state sky data page/surface page/text chart page app)

unit_rank() {  # rank of the unit that holds path $1; the top rank for anything outside the units
    local path=$1 best=-1 best_len=0 i
    for i in "${!units[@]}"; do
        local u=${units[$i]}
        if [[ $path == "$u"/* && ${#u} -gt $best_len ]]; then best=$i; best_len=${#u}; fi
    done
    [ "$best" -ge 0 ] && echo "$best" || echo "${#units[@]}"
}

status=0
while IFS= read -r file; do
    own=$(unit_rank "$file")
    while IFS= read -r included; do
        [ -n "$included" ] || continue
        [ -e "$included" ] || continue  # generated or outside the tree
        if [ "$(unit_rank "$included")" -gt "$own" ]; then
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
        app/gtk/* | *_gtk.cpp | *_gtk.h) ;;
        *) grep -q -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(gtk|gdk|glib|gio|libayatana-appindicator)/' "$file" &&
            { echo "$file includes a GTK header outside the GTK platform files"; status=1; } ;;
    esac
done < <(find sky data chart page app -name '*.cpp' -o -name '*.h' | sort)
[ $status = 0 ] && echo "includes run downward only, and window-system headers stay in their platform files"
exit $status
