#!/usr/bin/env bash
# The site commands of orlendis-cli: the site dialog's field rule (coordinate) and the stored
# 16-byte value (site decode, site encode), with exit code 1 for a rejected text or value and 2
# with one line on stderr for bad arguments.
set -u
cli=$1
. "$(dirname "$0")/cli_test_lib.sh"

# Texts the dialog accepts, also those a shell or a locale would change on the way.
expect_output 'accepted 51.4779' coordinate 51,4779 90
expect_output 'accepted 51.4779' coordinate '   51.4779  ' 90
expect_output 'accepted 5' coordinate +5 90
expect_output 'accepted 0.5' coordinate .5 90
expect_output 'accepted 5' coordinate 5. 90
expect_output 'accepted -0' coordinate -0 90
expect_output 'accepted -180' coordinate -180 180
expect_output 'accepted 90.5' coordinate 90.5 180
expect_output 'accepted 90' coordinate 90.0000000000000001 90
expect_output 'accepted 1.234' coordinate 1,234 180
# 64 characters: the dialog's buffer holds the first 63, so the final letter never counts.
expect_output 'accepted 5' coordinate "5$(printf '%62s' '')x" 90

for text in '' '   ' . -- --5 +-5 '- 5' '+  5' 1,234.5 5-3 5e1 1E1 0x10 inf nan 90.00001 N51 '51°' \
  '５' '٥' $'\xc2\xa051' $'\t5' $'\xff5' "$(printf '%63s' '')5"; do
  expect_reported_failure rejected coordinate "$text" 90
done
expect_reported_failure rejected coordinate -180.5 180

expect_usage_error coordinate 5
expect_usage_error coordinate 5 90 90
expect_usage_error coordinate 5 100
expect_usage_error coordinate 5 +90
expect_usage_error coordinate 5 90.0

# The stored value: little-endian latitude then longitude.
expect_output 'accepted 51.4779 0' site decode 1361c3d32bbd49400000000000000000
expect_output 'accepted 51.4779 0' site decode 1361C3D32BBD49400000000000000000
expect_output 'accepted 90 -180' site decode 000000000080564000000000008066c0
expect_output 'accepted -33.8688 151.2093' site decode e561a1d634ef40c0b1e1e995b2e66240
for hex in '' 1361c3d32bbd494000000000000000 1361c3d32bbd4940000000000000000000 1361c3d32bbd4940000000000000000 \
  1361c3d32bbd4940000000000000000g 0x61c3d32bbd49400000000000000000 \
  01000000008056400000000000000000 000000000000000001000000008066c0 \
  000000000000f87f0000000000000000 0000000000000000000000000000f0ff; do
  expect_reported_failure rejected site decode "$hex"
done

expect_output 1361c3d32bbd49400000000000000000 site encode 51.4779 0
expect_output 1361c3d32bbd49400000000000000000 site encode ' 51,4779 ' +0
expect_output 000000000000008000000000008066c0 site encode -0 -180

# What encode writes, decode reads back unchanged.
for site in '-33.8688 151.2093' '90 180' '-90 -180' '0.1 -0.1' '12.3456789012345 -98.7654321098765'; do
  read -r lat lon <<<"$site"
  expect_output "accepted $lat $lon" site decode "$("$cli" site encode "$lat" "$lon")"
done

expect_usage_error site encode 90.5 0
expect_usage_error site encode 0 180.5
expect_usage_error site encode 1e1 0
expect_usage_error site encode '５' 0
expect_usage_error site encode 0
expect_usage_error site decode
expect_usage_error site decode 00 00
expect_usage_error site read 1361c3d32bbd49400000000000000000
expect_usage_error site

tally_end
