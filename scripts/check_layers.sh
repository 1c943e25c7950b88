#!/usr/bin/env bash
# Fails when a source file includes a header of a unit above its own. The units, from the bottom
# up; a file belongs to the unit with the longest matching folder, and tools/ and tests/ stand
# above them all.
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
done < <(find sky data chart page app -name '*.cpp' -o -name '*.h' | sort)
[ $status = 0 ] && echo "includes run downward only"
exit $status
