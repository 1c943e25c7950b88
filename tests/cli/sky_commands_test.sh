#!/usr/bin/env bash
# The sky commands of orlendis-cli: a few known outputs, and exit code 2 with one line on stderr
# for every kind of bad argument.
set -u
cli=$1
. "$(dirname "$0")/cli_test_lib.sh"

expect_output $'zenith 0.181559652947 -0.983379932896 0\neast 0.983379932896 0.181559652947 0\nnorth -0 0 1' \
  frame 946728000 0 0
expect_output $'zenith -0.112445080836 0.612224495003 0.782647603659\neast -0.98299907968 -0.183594970304 0.00238667695947\nnorth 0.145151345648 -0.769073504028 0.622460466423' \
  frame 1735689600 51.4779 0
expect_output '0.293153076615 1.13374963578' altaz 1735689600 51.4779 0 -80.7653 38.7837
expect_output '0.180178897082 -0.902466600059 -0.391266662039 281.290736885 -23.0333377966' body 2 946728000
expect_output '1735752300 dark -12.0166052283' tonight 1735725600 51.4779 0
expect_output '1735665840 dark -12.0059176257' tonight 1735689599 51.4779 0
expect_output '1750028190 bright 11.5682004343' tonight 1750000000 78.2232 15.6267
expect_output '1735761600 dark -25.2762363836' tonight 1735725600 85 +0

expect_usage_error frame 0 0
expect_usage_error frame 0 0 0 0
expect_usage_error frame 1.5 0 0
expect_usage_error frame x 0 0
expect_usage_error frame 9007199254740993 0 0
# Instants start on 1601-01-02, where the local time of every zone lies inside the calendar.
expect_output $'zenith -0.287005030289 0.95788226033 -0.00947037136689\neast -0.957145316911 -0.287156032042 -0.0376065895389\nnorth -0.0387421592545 -0.00172875876642 0.999247745301' \
  frame -11644387200 0 0
expect_usage_error frame -11644387201 0 0
expect_usage_error frame -11644473600 0 0  # 1601-01-01
expect_usage_error frame 910670515200 0 0  # after 30827
expect_usage_error frame 0 +-5 0
expect_usage_error frame 0 90.000001 0
expect_usage_error frame 0 -91 0
expect_usage_error frame 0 0 180.5
expect_usage_error frame 0 nan 0
expect_usage_error frame 0 0 NaN
expect_usage_error altaz 0 0 0 10
expect_usage_error altaz 0 0 0 nan 10
expect_usage_error altaz 0 0 0 inf 10
expect_usage_error altaz 0 0 0 10 91
expect_usage_error body 8 0
expect_usage_error body -1 0
expect_usage_error body 2.0 0
expect_usage_error body 2
expect_usage_error body 2 12x
expect_usage_error tonight 0 0
expect_usage_error tonight 0 0 -181
expect_usage_error tonight 0 nan 0

tally_end
