#!/usr/bin/env bash
# Runs every argument list of agreement_cases.txt through the native and the Windows companion
# (under Wine) and fails on any difference in output or exit code, or in what the run left in its
# working folder. Each run starts in a fresh working folder holding pictures/real.png and the
# symbolic link link.png to it, so that cases can write pictures by relative paths.
set -u
native=$1
windows=$2
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fresh_folder() {
  rm -rf "$scratch/run"
  mkdir -p "$scratch/run/pictures"
  echo "an older file" >"$scratch/run/pictures/real.png"
  ln -s pictures/real.png "$scratch/run/link.png"
}

# One line per entry: links with their text, folders, and files as PNG or not.
describe_folder() {
  (cd "$scratch/run" && find . -mindepth 1 | LC_ALL=C sort | while IFS= read -r entry; do
    if [ -L "$entry" ]; then
      echo "$entry -> $(readlink "$entry")"
    elif [ -d "$entry" ]; then
      echo "$entry/"
    elif [ "$(head -c 8 "$entry" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ]; then
      echo "$entry PNG"
    else
      echo "$entry other"
    fi
  done)
}

. "$here/../support/tally.sh"
while IFS= read -r line; do
  case "$line" in ''|'#'*) continue ;; esac
  eval "args=($line)"  # the line in the shell's quoting
  fresh_folder
  expected=$(cd "$scratch/run" && "$native" "${args[@]}" 2>/dev/null); expected_rc=$?
  expected_files=$(describe_folder)
  fresh_folder
  actual=$(cd "$scratch/run" && "$here/../../scripts/wine-run.sh" "$windows" "${args[@]}" 2>/dev/null); actual_rc=$?
  actual_files=$(describe_folder)
  if [ "$expected" = "$actual" ] && [ $expected_rc = $actual_rc ] && [ "$expected_files" = "$actual_files" ]; then
    pass "$line"
  else
    fail "$line" "$(diff <(echo "$expected"; echo "exit $expected_rc"; echo "$expected_files") \
                         <(echo "$actual"; echo "exit $actual_rc"; echo "$actual_files") | head -20)"
  fi
done < "$here/agreement_cases.txt"
tally_end
