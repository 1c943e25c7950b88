# Sourced by the shell tests: one line per check ("ok: LABEL" or "FAILED: LABEL"), the count at
# the end, and the exit status the test runner reads.
#
#   check LABEL COMMAND...   runs COMMAND; its exit status is the check's result
#   pass LABEL               a check decided by the caller that held
#   fail LABEL [DETAIL...]   one that did not; DETAIL lines are printed indented below it
#   tally_end                prints "N passed, M failed" and exits 1 when a check failed or none ran

passed=0
failed=0

pass() { passed=$((passed + 1)); echo "ok: $1"; }
fail() {
    failed=$((failed + 1))
    echo "FAILED: $1"
    shift
    local detail
    for detail in "$@"; do printf '%s\n' "$detail" | sed 's/^/  /'; done
}
check() {
    if "${@:2}"; then pass "$1"; else fail "$1"; fi
}

tally_end() {
    echo "$passed passed, $failed failed"
    [ "$failed" = 0 ] && [ "$passed" -gt 0 ] && exit 0
    exit 1
}
