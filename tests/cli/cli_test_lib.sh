# Shared checks of the companion's command-line contract; sourced by the *_test.sh scripts,
# which set cli to the companion's path first.
failures=0
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

expect_output() {
  local expected=$1; shift
  local actual
  actual=$("$cli" "$@" 2>&1); local rc=$?
  if [ "$actual" != "$expected" ] || [ $rc != 0 ]; then
    failures=$((failures + 1))
    printf 'FAILED: %s\n  expected: %s\n  actual:   %s (exit %s)\n' "$*" "$expected" "$actual" $rc
  fi
}

# Runs the command and checks that it fails with the given exit code, nothing on stdout and one
# line on stderr.
expect_failure() {
  local want=$1; shift
  local stdout stderr_lines rc
  stdout=$("$cli" "$@" 2>"$errors"); rc=$?
  stderr_lines=$(grep -c '' "$errors")
  if [ $rc != "$want" ] || [ -n "$stdout" ] || [ "$stderr_lines" != 1 ]; then
    failures=$((failures + 1))
    printf 'FAILED: %s should fail with %s (exit %s, %s stderr lines, stdout "%s")\n' "$*" "$want" $rc "$stderr_lines" "$stdout"
  fi
}

expect_usage_error() { expect_failure 2 "$@"; }

# Runs the command and checks that it reports a failure: the expected output and exit code 1.
expect_reported_failure() {
  local expected=$1; shift
  local actual
  actual=$("$cli" "$@" 2>&1); local rc=$?
  if [ "$actual" != "$expected" ] || [ $rc != 1 ]; then
    failures=$((failures + 1))
    printf 'FAILED: %s\n  expected: %s (exit 1)\n  actual:   %s (exit %s)\n' "$*" "$expected" "$actual" $rc
  fi
}

finish() {
  if [ $failures != 0 ]; then
    echo "$1: $failures checks failed"
    exit 1
  fi
  echo "$1: all checks passed"
}
