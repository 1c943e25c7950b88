#!/usr/bin/env bash
# The sky commands of orlendis-cli against values computed apart from it, at the precision those
# values are known to, and exit code 2 with one line on stderr for every kind of bad argument.
set -u
cli=$1
. "$(dirname "$0")/cli_test_lib.sh"

# Frames and an altitude from ERFA (eraGmst82, the IAU 1982 mean sidereal time; eraPmat76, the IAU
# 1976 precession back to J2000), to nine decimals. At J2000 noon on the equator the zenith is the
# sidereal angle 280.46061837 degrees itself.
expect_near $'zenith 0.181559653 -0.983379933 0\neast 0.983379933 0.181559653 0\nnorth 0 0 1' 2e-9 \
  frame 946728000 0 0
expect_near $'zenith -0.112445081 0.612224495 0.782647604\neast -0.982999080 -0.183594970 0.002386677\nnorth 0.145151345 -0.769073504 0.622460466' 2e-9 \
  frame 1735689600 51.4779 0
# Vega over Greenwich at 2025-01-01 00:00 UTC: altitude and azimuth in degrees.
expect_near '0.293153076 1.133749614' 1e-7 altaz 1735689600 51.4779 0 -80.7653 38.7837
# The Sun at J2000 noon by Standish's approximate elements and the procedure published with them,
# computed apart from this program (geocentric, J2000 equator).
expect_near '0.180178897082 -0.902466600059 -0.391266662039 281.290736885 -23.0333377966' 1e-9 body 2 946728000
# Tonight by the same minute-by-minute rule over ERFA's Sun (eraEpv00): the same minutes, and the
# model's Sun altitude within 0.01 degrees of ERFA's, which the approximate elements reach.
expect_near '1735752300 dark -12.017115' 0.01 tonight 1735725600 51.4779 0
expect_near '1735665840 dark -12.006686' 0.01 tonight 1735689599 51.4779 0
expect_near '1750028190 bright 11.567843' 0.01 tonight 1750000000 78.2232 15.6267
expect_near '1735761600 dark -25.276533' 0.01 tonight 1735725600 85 +0

# The Moon against ERFA (eraMoon98 made topocentric with eraGd2gc and eraC2t00b, the altitude and
# azimuth from the site's geodetic zenith, the lit fraction with eraEpv00's Sun, rising and setting
# by a minute-by-minute search over those positions, Delta T from the leap seconds, 13.7 s in 1800):
# the direction within 0.01 degrees (the chart's frame leaves out nutation, up to 0.005), the
# fraction within 0.001, the events within two minutes; four decimals, and waxing or waning.
# expect_moon ALT AZ FRACTION PHASE RISE SET INSTANT LAT LON
expect_moon() {
  local actual rc
  actual=$("$cli" moon "${@:7}" 2>&1); rc=$?
  if [ $rc = 0 ] && awk -v want="$*" -v got="$actual" 'BEGIN {
      split(want, w, " "); if (split(got, g, " ") != 6) exit 1
      for (i = 1; i <= 3; i++) if (g[i] !~ /^-?[0-9]+\.[0-9][0-9][0-9][0-9]$/) exit 1
      d = w[1] - g[1]; if (d * d > 0.01 * 0.01) exit 1
      d = w[2] - g[2]; if (d * d > 0.01 * 0.01) exit 1
      d = w[3] - g[3]; if (d * d > 0.001 * 0.001) exit 1
      if (w[4] != g[4]) exit 1
      for (i = 5; i <= 6; i++) { if (w[i] == "none" || g[i] == "none") { if (w[i] != g[i]) exit 1 }
                                 else { d = w[i] - g[i]; if (d * d > 120 * 120) exit 1 } }
    }'; then pass "moon ${*:7}"; else fail "moon ${*:7}" "expected: ${*:1:6}" "actual:   $actual (exit $rc)"; fi
}
expect_moon 56.9561 131.9655 0.9984 waxing 1736872978 1736844837 1736807220 51.4779 0  # full, Greenwich
expect_moon -12.5232 229.9538 0.0895 waxing 1735992257 1736016482 1735837200 78.2 15.6  # Svalbard
expect_moon 13.9847 107.5190 0.0466 waxing 1735854486 1735816312 1735768800 -33.87 151.21  # Sydney
expect_moon -59.9557 105.7365 0.3145 waxing -5364647441 -5364603048 -5364662400 0 100  # 1800-01-01
expect_moon 7.7241 135.1635 0.8572 waning 2557517275 2556331642 2556143999 90 0  # 2050's last second
expect_reported_failure "orlendis-cli: the Moon is computed for the years 1800 to 2050 only" moon -5364662401 0 100
expect_reported_failure "orlendis-cli: the Moon is computed for the years 1800 to 2050 only" moon 2556144000 90 0
expect_usage_error moon 1736807220 51.4779
expect_usage_error moon 1736807220 51.4779 0 0
expect_usage_error moon 1736807220 91 0
expect_usage_error moon 1736807220 0 -180.5
expect_usage_error moon 1736807220 nan 0
expect_usage_error moon 17368072.5 0 0
expect_usage_error moon -11644473600 0 0

expect_usage_error frame 0 0
expect_usage_error frame 0 0 0 0
expect_usage_error frame 1.5 0 0
expect_usage_error frame x 0 0
expect_usage_error frame 9007199254740993 0 0
# Instants start on 1601-01-02, where the local time of every zone lies inside the calendar.
# ERFA's frame of that day, to 5e-8: the sidereal rate, rounded to eleven decimals, drifts
# from the IAU 1982 one by some 1e-8 radian over the four centuries.
expect_near $'zenith -0.287005039 0.957882258 -0.009470372\neast -0.957145314 -0.287156041 -0.037606589\nnorth -0.038742159 -0.001728759 0.999247745' 5e-8 \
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
