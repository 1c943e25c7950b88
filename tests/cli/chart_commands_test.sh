#!/usr/bin/env bash
# The chart commands of orlendis-cli: projection results, pictures written whole or not at all,
# and exit code 2 with one line on stderr for every kind of bad argument.
set -u
cli=$1
. "$(dirname "$0")/cli_test_lib.sh"
work=$(mktemp -d)
trap 'rm -rf "$work" "$errors"' EXIT

# Greenwich, 2025-01-01 17:25 UTC: the zenith direction sits at the chart centre, a star below the
# horizon is hidden in every field, and the view centre of a field sits at the chart centre.
zenith=$("$cli" frame 1735752300 51.4779 0 | awk '/^zenith/ {print $2, $3, $4}')
read -r zx zy zz <<<"$zenith"
zenith_radec=$(awk -v x="$zx" -v y="$zy" -v z="$zz" 'BEGIN {
  pi = atan2(0, -1); ra = atan2(y, x) * 180 / pi; dec = atan2(z, sqrt(x * x + y * y)) * 180 / pi
  printf "%.12f %.12f", ra, dec }')
read -r zra zdec <<<"$zenith_radec"
expect_output 'visible 500 400' project 1735752300 51.4779 0 0 0 0 500 400 300 "$zra" "$zdec"
expect_output 'visible 500 400' project 1735752300 51.4779 0 2 56.75 24.12 500 400 300 56.75 24.12
expect_output 'hidden' project 1735752300 51.4779 0 0 0 0 500 400 300 0 -80
expect_output 'hidden' project 1735752300 51.4779 0 1 56.75 24.12 500 400 300 66.75 24.12

expect_usage_error project 1735752300 51.4779 0 0 0 0 500 400 300 0
expect_usage_error project 1735752300 51.4779 0 4 0 0 500 400 300 0 0
expect_usage_error project 1735752300 51.4779 0 0 0 95 500 400 300 0 0
expect_usage_error project 1735752300 51.4779 0 0 0 0 500 400 0 0 0
expect_usage_error project 1735752300 51.4779 0 0 0 0 nan 400 300 0 0

# A render writes a PNG and prints its path; a failed one leaves no file behind.
expect_output "$work/sky.png" render --instant 1735752300 --size 200x150 --out "$work/sky.png"
check "render writes a PNG" is_png "$work/sky.png"
# The focused chart differs only by its rim, which needs a picture wide enough to hold the disc.
expect_output "$work/page.png" render --instant 1735752300 --size 600x400 --out "$work/page.png"
expect_output "$work/focus.png" render --instant 1735752300 --size 600x400 --chart-focus --out "$work/focus.png"
differ() { ! cmp -s "$1" "$2"; }
check "a render with --chart-focus draws the focused rim" differ "$work/page.png" "$work/focus.png"
expect_output "$work/field.png" render --instant 1735752300 --lat -33.9 --lon 18.4 --zoom 3 --centre 83.8,-5.4 \
  --size 120x100 --scale 1.5 --out "$work/field.png"
expect_output "$work/page.png" render --mode tonight --now 1735725600 --select body:4 --spanish --size 300x250 \
  --out "$work/page.png"
for selection in bright:1419 body:2 catalog:0 catalog:2539912; do
  expect_output "$work/page.png" render --now 1735725600 --zoom 2 --centre 56.75,24.12 --select $selection \
    --size 200x150 --out "$work/page.png"
done
expect_failure 1 render --instant 1735752300 --size 50x50 --out "$work/missing/dir/sky.png"
check "a render into a missing folder makes no folder" [ ! -e "$work/missing" ]
# A path below a regular file, which nobody can write, root included.
picture=$(sha256sum <"$work/sky.png")
expect_failure 1 render --instant 1735752300 --size 50x50 --out "$work/sky.png/unwritable.png"
check "a render below a file leaves the file as it was" [ "$(sha256sum <"$work/sky.png")" = "$picture" ]
leftovers=$(ls -A "$work" | grep -v -x -e sky.png -e field.png -e page.png -e focus.png)
check "failed renders leave nothing behind (${leftovers:-nothing})" [ -z "$leftovers" ]

# An output path that is a symbolic link writes the link's target; one that names something other
# than a regular file (a fifo, a device node as root) is refused with exit code 1 and left alone.
mkdir "$work/links" "$work/pictures"
echo older >"$work/pictures/real.png"
ln -s ../pictures/real.png "$work/links/link.png"
ln -s ../pictures/later.png "$work/links/dangling.png"
for name in link dangling; do
  expect_output "$work/links/$name.png" render --now 1735768800 --size 60x40 --out "$work/links/$name.png"
  check "$name.png is still a link" [ -L "$work/links/$name.png" ]
done
for target in real later; do
  check "the link's target $target.png holds the picture" is_png "$work/pictures/$target.png"
done
mkfifo "$work/links/fifo.png"
expect_failure 1 render --now 1735768800 --size 60x40 --out "$work/links/fifo.png"
check "the fifo is left as it was" [ -p "$work/links/fifo.png" ]
if mknod "$work/links/full.png" c 1 7 2>/dev/null; then  # the device /dev/full, possible as root
  expect_failure 1 render --now 1735768800 --size 60x40 --out "$work/links/full.png"
  check "the device is left as it was" [ -c "$work/links/full.png" ]
fi
leftovers=$(ls -A "$work/links" "$work/pictures" | grep -v -x -e '' -e '.*:' -e link.png -e dangling.png -e fifo.png \
  -e full.png -e real.png -e later.png)
check "renders through links leave nothing else behind (${leftovers:-nothing})" [ -z "$leftovers" ]

expect_usage_error render --size 200x150
expect_usage_error render --out "$work/x.png" --size 0x10
expect_usage_error render --out "$work/x.png" --size 200
expect_usage_error render --out "$work/x.png" --scale 0
expect_usage_error render --out "$work/x.png" --zoom 4
expect_usage_error render --out "$work/x.png" --centre 10
expect_usage_error render --out "$work/x.png" --lat 91
expect_usage_error render --out "$work/x.png" --instant soon
expect_usage_error render --out "$work/x.png" --colour red
expect_usage_error render --out
expect_usage_error render --out "$work/x.png" --mode dusk
expect_usage_error render --out "$work/x.png" --now
expect_usage_error render --out "$work/x.png" --lat 40
expect_usage_error render --out "$work/x.png" --lon 3
for selection in bright:5044 body:8 catalog:-1 catalog:2539913 star:1 bright: body:1.5; do
  expect_usage_error render --out "$work/x.png" --select $selection
done
check "refused renders write no file" [ ! -e "$work/x.png" ]

tally_end
