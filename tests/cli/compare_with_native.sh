#!/usr/bin/env bash
# Runs every argument list of agreement_cases.txt through the native and the Windows companion
# (under Wine) and fails on any difference in output or exit code.
set -u
native=$1
windows=$2
here=$(cd "$(dirname "$0")" && pwd)
failures=0
cases=0
while IFS= read -r line; do
  case "$line" in ''|'#'*) continue ;; esac
  eval "args=($line)"  # the line in the shell's quoting
  cases=$((cases + 1))
  expected=$("$native" "${args[@]}" 2>/dev/null); expected_rc=$?
  actual=$("$here/../../scripts/wine-run.sh" "$windows" "${args[@]}" 2>/dev/null); actual_rc=$?
  if [ "$expected" != "$actual" ] || [ $expected_rc != $actual_rc ]; then
    failures=$((failures + 1))
    echo "DIFFERS: $line"
    diff <(echo "$expected"; echo "exit $expected_rc") <(echo "$actual"; echo "exit $actual_rc") | head -20
  fi
done < "$here/agreement_cases.txt"
echo "$((cases - failures)) passed, $failures failed"
[ $failures = 0 ] && [ $cases -gt 0 ]
