#!/usr/bin/env bash
# damage_catalog.sh SOURCE COPY OFFSET HEXBYTES: copies the catalogue and overwrites the bytes at
# OFFSET with HEXBYTES (for test builds of the program that must refuse it).
set -euo pipefail
cp "$1" "$2.tmp"
printf "$(echo "$4" | sed 's/../\\x&/g')" | dd of="$2.tmp" bs=1 seek="$3" conv=notrunc status=none
mv "$2.tmp" "$2"
