#!/usr/bin/env bash
# Where the test command's time goes: runs each test of a build tree alone and prints its wall time
# and the processor time of everything it started, Wine's server and desktop processes included
# (they leave the test's process tree, so the test's own resource use would miss them). Each run
# gets a processor-accounting control group of its own; this needs root and the cgroup v1 cpuacct
# hierarchy. Processor time moves far less than wall time on a shared machine: on two quiet cores
# a set of tests needs at least its processor time over two.
#
#   tools/measure/test_times.sh BUILD_DIR [REGEX]      a table: test, wall s, processor s
#   tools/measure/test_times.sh --command LABEL CMD... the same line for one command
set -uo pipefail
accounting=/sys/fs/cgroup/cpuacct
[ -w "$accounting" ] || { echo "test_times.sh: needs root and $accounting" >&2; exit 2; }

# measured LABEL COMMAND...: runs the command in a group of its own and prints LABEL, wall and
# processor seconds, and the command's status.
measured() {
    local label=$1 group start status usage
    shift
    group=$(mktemp -d "$accounting/orlendis-measure.XXXXXX") || return 2
    start=$(date +%s.%N)
    (echo "$BASHPID" >"$group/tasks" && exec "$@") >/dev/null 2>&1
    status=$?
    usage=$(cat "$group/cpuacct.usage")
    awk -v label="$label" -v start="$start" -v end="$(date +%s.%N)" -v ns="$usage" -v status="$status" \
        'BEGIN { printf "%-40s %8.1f %8.1f %s\n", label, end - start, ns / 1e9, status == 0 ? "" : "failed" }'
    # Processes left behind (a lingering wineserver) move to the root group before this one goes.
    while read -r pid; do echo "$pid" >"$accounting/tasks"; done <"$group/tasks" 2>/dev/null
    rmdir "$group" 2>/dev/null
    return "$status"
}

if [ "${1:-}" = --command ]; then
    measured "$2" "${@:3}"
    exit
fi
build=$1
pattern=${2:-.}
printf '%-40s %8s %8s\n' test "wall s" "cpu s"
ctest --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: //p' | grep -E -- "$pattern" | while read -r name; do
    measured "$name" ctest --test-dir "$build" -R "^$name\$"
done
