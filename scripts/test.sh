#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test: natively, the Windows build under
# Wine, and the native tests again under the sanitizers and the fuzz targets on their corpus
# (docs/reliability.md). Each step prints its time.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

# phase NAME COMMAND...: runs one step, prints how long it took, and returns the step's status
# (also where a caller's || or && would keep set -e from ending the script at a failure).
phase() {
  local name=$1 start=$SECONDS status=0
  shift
  "$@" || status=$?
  echo "== $name: $((SECONDS - start)) s$([ $status = 0 ] || echo ", failed with status $status")"
  return $status
}

phase setup "$here/scripts/setup.sh"
phase build "$here/scripts/build.sh"

# The sanitized and fuzz builds run from here on at the lowest priority, beside the native and the
# Windows tests: they take the processor time the window tests, which mostly wait for their
# windows, leave over. Their output is kept in a log and printed once all are done.
checked_log="$here/build/checked-builds.log"
(
  renice -n 19 -p "$BASHPID" >/dev/null
  phase sanitized-tests "$here/scripts/sanitize.sh" && phase fuzz "$here/scripts/fuzz.sh"
) >"$checked_log" 2>&1 &
checked=$!

windows_status=0
phase wine-prefix "$here/scripts/wine_prefix.sh"
native_status=0
phase native-tests ctest --test-dir "$here/build/native" --output-on-failure -j 2 || native_status=$?
phase windows-tests ctest --test-dir "$here/build/win64" --output-on-failure -j 2 || windows_status=$?
# No window test is left to leave time over: the checked builds go on at the command's own
# priority where the system lets a process be raised back (as root), so that on a machine busy
# with other work they do not wait for it to end; elsewhere they finish at the lowest.
descendants() { local child; for child in $(cat /proc/"$1"/task/*/children 2>/dev/null); do echo "$child"; descendants "$child"; done; }
renice -n "$(nice)" -p "$checked" $(descendants "$checked") >/dev/null 2>&1 || true
checked_status=0
wait "$checked" || checked_status=$?
cat "$checked_log"
for status in "$native_status" "$windows_status" "$checked_status"; do
  [ "$status" -eq 0 ] || exit "$status"
done
