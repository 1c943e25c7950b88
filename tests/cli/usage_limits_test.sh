#!/usr/bin/env bash
# Usage errors stay one line on stderr whatever the arguments hold, and project refuses a disc
# that single precision, in which the window keeps it, cannot hold (inputs found by fuzzing,
# tests/fuzz/corpus/cli-arguments/found-*).
# usage: usage_limits_test.sh ORLENDIS_CLI
set -u
cli=$1
. "$(dirname "$0")/cli_test_lib.sh"

# An argument quoted in the message with a line feed, a carriage return or another control
# character in it.
expect_usage_error $'frame\nx' 0 0
expect_usage_error $'no\rsuch'
expect_usage_error render $'--si\nze' 5x5 --out x.png
expect_usage_error render --out x.png $'--lat\x01'

# project INSTANT LAT LON ZOOM CENTRE_RA CENTRE_DEC CX CY RADIUS RA DEC
disc() { expect_usage_error project 1735768800 51 0 0 10 20 "$@" 10.1 20.1; }
disc 1e300 300 250
disc 400 -1e39 250
disc 400 300 2.5e87
disc 400 300 1e-300
disc 16777217 300 250
disc 400 300 16777217
disc 400 300 0
disc 400 300 nan
# --version: the name, the version and the licence; with anything after it, a usage error.
expect_output $'orlendis-cli 1.0.1\nCopyright (c) 2026 The Orlendis developers, MIT License' --version
expect_usage_error --version extra
tally_end
