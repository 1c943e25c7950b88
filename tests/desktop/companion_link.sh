#!/usr/bin/env bash
# The installed companion is the Linux program under the companion's name: one of the companion's
# command tests, run against a link of that name to the program.
#
# companion_link.sh PROGRAM TEST_SCRIPT
set -uo pipefail
program=$1
script=$2
folder=$(mktemp -d) || exit 1
trap 'rm -rf "$folder"' EXIT
ln -s "$program" "$folder/orlendis-cli" || exit 1
bash "$script" "$folder/orlendis-cli"
