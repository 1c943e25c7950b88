#!/usr/bin/env bash
# orlendis-cli find: the matches best first as the reference render --select takes and the name in
# the chosen language; exit 1 with one line on stderr when nothing matches, 2 for an empty text or
# bad arguments; and the references it prints are ones render takes.
set -u
cli=$1
. "$(dirname "$0")/cli_test_lib.sh"

expect_output $'body:4\tJupiter' find júpiter
expect_output $'body:4\tJúpiter' find JUPITER --spanish
expect_output $'body:3\tMarte\nbright:3404\tMarsic' find mars --spanish
expect_output $'moon\tLuna' find luna --spanish
expect_output $'moon\tMoon' find luna
expect_output $'bright:1213\tBetelgeuse' find "HIP 27989"
expect_output $'constellation:13\tCanis Major\nconstellation:83\tUrsa Major' find maj
expect_output $'bright:1293\tPropus (HIP 29655)\nbright:1620\tPropus (HIP 36046)\nbright:1244\tPropus (HIP 28734)' \
  find "  propus  "
check "at most ten matches" [ "$("$cli" find a | wc -l)" = 10 ]

expect_reported_failure "orlendis-cli: no object of that name" find xyzzy
expect_reported_failure "orlendis-cli: no object of that name" find "$(printf 'x%.0s' $(seq 10000))"
expect_usage_error find ""
expect_usage_error find "   "
expect_usage_error find $'\u200f'
expect_usage_error find
expect_usage_error find sirius --english
expect_usage_error find sirius --spanish extra

# Every reference find prints is one render takes, constellations included.
picture=$(mktemp --suffix=.png)
for reference in $("$cli" find orion | cut -f1) $("$cli" find m | cut -f1); do
  check "render --select $reference" eval '"$cli" render --now 1735768800 --select "$reference" --out "$picture" >/dev/null && is_png "$picture"'
done
rm -f "$picture"
expect_usage_error render --select constellation:89 --out /dev/null
tally_end
