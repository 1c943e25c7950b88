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

# Everything after the build runs at once: the sanitized and fuzz builds at the lowest priority
# (they take the processor time the window tests, which mostly wait for their windows, leave
# over), the native tests beside the Windows ones. Each side's output is kept in a log of its own
# and printed once all are done, native first.
checked_log="$here/build/checked-builds.log"
(
  renice -n 19 -p "$BASHPID" >/dev/null
  phase sanitized-tests "$here/scripts/sanitize.sh" && phase fuzz "$here/scripts/fuzz.sh"
) >"$checked_log" 2>&1 &
checked=$!
native_log="$here/build/native-tests.log"
phase native-tests ctest --test-dir "$here/build/native" --output-on-failure -j 2 >"$native_log" 2>&1 &
native=$!

windows_status=0
phase wine-prefix "$here/scripts/wine_prefix.sh" &&
  phase windows-tests ctest --test-dir "$here/build/win64" --output-on-failure -j 2 || windows_status=$?
native_status=0
wait "$native" || native_status=$?
checked_status=0
wait "$checked" || checked_status=$?
cat "$native_log" "$checked_log"
for status in "$native_status" "$windows_status" "$checked_status"; do
  [ "$status" -eq 0 ] || exit "$status"
done
