#!/usr/bin/env bash
# Every section of the built Windows executables, and above all the resource section holding the
# 116 MiB catalogue, must start on a 4 KiB page in the file: only then does Wine map the sections
# instead of reading them into private memory. Fails naming the file and section otherwise.
#   section_alignment_test.sh OBJDUMP EXE...
set -euo pipefail
objdump=$1
shift
status=0
for exe in "$@"; do
    table=$("$objdump" -h "$exe") || { echo "FAIL: $objdump cannot read $exe"; status=1; continue; }
    # Rows: index, name, size, VMA, LMA, file offset, alignment; sections without contents in the
    # file (.bss) have offset 0.
    if ! grep -qE '^ +[0-9]+ \.rsrc ' <<<"$table"; then
        echo "FAIL: $exe has no resource section"
        status=1
    fi
    while read -r index name size vma lma offset align; do
        [[ $index =~ ^[0-9]+$ ]] || continue
        if (( 16#$offset % 0x1000 != 0 )); then
            echo "FAIL: $exe: section $name starts at file offset 0x$offset, not on a 4 KiB page"
            status=1
        fi
    done <<<"$table"
done
[ $status = 0 ] && echo "sections page-aligned in $# executables"
exit $status
