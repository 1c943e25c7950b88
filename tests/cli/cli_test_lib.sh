# Shared checks of the companion's command-line contract, counted by tests/support/tally.sh;
# sourced by the *_test.sh scripts, which set cli to the companion's path first.
. "$(dirname "${BASH_SOURCE[0]}")/../support/tally.sh"
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

expect_output() {
  local expected=$1; shift
  local actual
  actual=$("$cli" "$@" 2>&1); local rc=$?
  if [ "$actual" = "$expected" ] && [ $rc = 0 ]; then pass "$*"; else
    fail "$*" "expected: $expected" "actual:   $actual (exit $rc)"
  fi
}

# Runs the command and checks that it fails with the given exit code, nothing on stdout and one
# line on stderr.
expect_failure() {
  local want=$1; shift
  local stdout stderr_lines rc
  stdout=$("$cli" "$@" 2>"$errors"); rc=$?
  stderr_lines=$(grep -c '' "$errors")
  if [ $rc = "$want" ] && [ -z "$stdout" ] && [ "$stderr_lines" = 1 ]; then pass "$* fails with $want"; else
    fail "$* should fail with $want" "exit $rc, $stderr_lines stderr lines, stdout \"$stdout\""
  fi
}

expect_usage_error() { expect_failure 2 "$@"; }

# Runs the command and checks that it reports a failure: the expected output and exit code 1.
expect_reported_failure() {
  local expected=$1; shift
  local actual
  actual=$("$cli" "$@" 2>&1); local rc=$?
  if [ "$actual" = "$expected" ] && [ $rc = 1 ]; then pass "$* reports $expected"; else
    fail "$*" "expected: $expected (exit 1)" "actual:   $actual (exit $rc)"
  fi
}

# is_png FILE: the file starts with the PNG signature.
is_png() { [ "$(head -c 8 "$1" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ]; }

# expect_near EXPECTED TOLERANCE COMMAND...: the command succeeds and prints EXPECTED's words,
# numbers within TOLERANCE of EXPECTED's numbers and every other word exactly.
expect_near() {
  local expected=$1 tolerance=$2; shift 2
  local actual
  actual=$("$cli" "$@" 2>&1); local rc=$?
  if [ $rc = 0 ] && awk -v tolerance="$tolerance" -v expected="$expected" -v actual="$actual" 'BEGIN {
      n = split(expected, want, /[ \n]+/); m = split(actual, got, /[ \n]+/)
      if (n != m) exit 1
      for (i = 1; i <= n; i++) {
        if (want[i] ~ /^[-+]?[0-9.]+(e[-+]?[0-9]+)?$/) { d = want[i] - got[i]; if (d < 0) d = -d
          if (got[i] !~ /^[-+]?[0-9.]+(e[-+]?[0-9]+)?$/ || d > tolerance + 0) exit 1 }
        else if (want[i] != got[i]) exit 1
      }
    }'; then pass "$* (within $tolerance)"; else
    fail "$* (within $tolerance)" "expected: $expected" "actual:   $actual (exit $rc)"
  fi
}
