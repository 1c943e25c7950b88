#!/usr/bin/env bash
# The icon groups as Windows takes them: each .ico holds the nine sizes, every one a 32-bit image
# (alpha), the notification-area icon is see-through around its shapes and the application icon is
# a solid square. Also checks that the painter reports an unwritable folder.
#   tests/icons_test.sh ICON-PAINTER [APP.ico TRAY.ico]
# The painter's output is packed here as the build packs it; the build's own .ico files, when
# given, are held to the same listing.
set -uo pipefail
painter=${1:?usage: icons_test.sh ICON-PAINTER [APP.ico TRAY.ico]}
built_app=${2:-}
built_tray=${3:-}
sizes=(16 20 24 32 40 48 64 128 256)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/support/tally.sh"

if ! "$painter" "$work/png"; then
  fail "the painter did not run"
  tally_end
fi

expected=""
for i in "${!sizes[@]}"; do
  s=${sizes[$i]}
  expected+="--icon --index=$((i + 1)) --width=$s --height=$s --bit-depth=32 --palette-size=0"$'\n'
done
check_listing() {
  local listed
  listed=$(icotool -l "$1")$'\n'
  if [ "$listed" = "$expected" ]; then pass "$(basename "$1") holds the nine 32-bit sizes"; else
    fail "$(basename "$1") holds the nine 32-bit sizes" "$listed"
  fi
}

for kind in app tray; do
  pngs=()
  for s in "${sizes[@]}"; do pngs+=("$work/png/$kind-$s.png"); done
  if icotool -c -b 32 -o "$work/$kind.ico" "${pngs[@]}"; then
    check_listing "$work/$kind.ico"
  else
    fail "icotool packs $kind"
  fi
done
for built in "$built_app" "$built_tray"; do
  [ -z "$built" ] || check_listing "$built"
done

# One pixel as 8-bit RGBA numbers, "r,g,b,a".
pixel() {
  local f="" c
  for c in r g b a; do f+="%[fx:int(255*p{$2,$3}.$c+0.5)],"; done
  convert "$1" -format "${f%,}" info:
}
alpha() { pixel "$@" | cut -d, -f4; }

for s in "${sizes[@]}"; do
  app="$work/png/app-$s.png"
  tray="$work/png/tray-$s.png"
  for f in "$app" "$tray"; do
    geometry=$(identify -format '%wx%h %[channels]' "$f")
    check "$(basename "$f") is ${s}x$s srgba (got $geometry)" [ "$geometry" = "${s}x$s srgba" ]
  done
  last=$((s - 1))
  for corner in "0 0" "$last 0" "0 $last" "$last $last"; do
    # shellcheck disable=SC2086
    a=$(alpha "$tray" $corner)
    check "tray-$s corner ($corner) is see-through (alpha $a)" [ "$a" = 0 ]
  done
  mid=$((s / 2))
  a=$(alpha "$app" "$mid" "$mid")
  check "app-$s centre is solid (alpha $a)" [ "$a" = 255 ]
  # The small sizes use the whole canvas with a rim on whole pixels: the middle of each side is
  # solid, not a blend.
  if [ "$s" -le 24 ]; then
    for edge in "$mid 0" "0 $mid" "$last $mid" "$mid $last"; do
      # shellcheck disable=SC2086
      a=$(alpha "$app" $edge)
      check "app-$s edge ($edge) is solid (alpha $a)" [ "$a" = 255 ]
    done
  fi
  # The star in the tray icon is the pale orange 250,203,139 somewhere on the middle column.
  found=0
  for ((y = 0; y < s; y++)); do
    [ "$(pixel "$tray" "$(( (s - 1) / 2 ))" "$y")" = "250,203,139,255" ] && { found=1; break; }
  done
  check "tray-$s has a solid star pixel on its middle column" [ "$found" = 1 ]
done

# A folder that cannot be created: exit 1 and one line on stderr.
blocker="$work/not-a-folder"
: > "$blocker"
"$painter" "$blocker/icons" 2> "$work/err"
status=$?
check "an unwritable folder gives exit 1 (got $status)" [ "$status" = 1 ]
check "an unwritable folder gives one line on stderr: $(cat "$work/err")" [ "$(wc -l < "$work/err")" = 1 ]
tally_end
