#!/usr/bin/env bash
# The companion's themes: render --theme draws the page in each theme by its pixel rules, the normal
# theme as without the option, and vector documents (.svg, .pdf) of the same page that render back
# to its PNG.
set -u
cli=$1
. "$(dirname "$0")/cli_test_lib.sh"
. "$(dirname "$0")/../support/pictures.sh"
work=$(mktemp -d)
trap 'rm -rf "$work" "$errors"' EXIT

# The full Moon over Greenwich, selected: every layer of the chart and the card.
page=(render --now 1736807220 --select moon)
expect_output "$work/plain.png" "${page[@]}" --out "$work/plain.png"
for theme in normal night contrast contrast-inverse print; do
  expect_output "$work/$theme.png" "${page[@]}" --theme $theme --out "$work/$theme.png"
done
check "the normal theme is the page without --theme" cmp -s "$work/plain.png" "$work/normal.png"
check "night vision: no pixel with green or blue above 2" only_reds "$work/night.png"
check "night vision is not black: its texts and stars are bright reds" \
  [ "$(convert "$work/night.png" -format '%[fx:round(255*maxima.r)]' info:)" -ge 200 ]
check "print: greys on a white background" greys_on_white "$work/print.png"
check "high contrast: black text on white, and white on black in the inverse" \
  [ "$(convert "$work/contrast.png" -format '%[hex:p{30,30}] %[hex:p{770,110}]' info:)" = "FFFFFF FFFFFF" -a \
    "$(convert "$work/contrast-inverse.png" -format '%[hex:p{30,30}] %[hex:p{770,110}]' info:)" = "000000 000000" ]
check "the themes' pictures all differ" [ "$(sha256sum "$work"/{normal,night,contrast,contrast-inverse,print}.png | cut -d' ' -f1 | sort -u | wc -l)" = 5 ]

# Vector documents: the same page, rendered back at one pixel a point.
for theme in print night; do
  expect_output "$work/$theme.svg" "${page[@]}" --theme $theme --out "$work/$theme.svg"
  expect_output "$work/$theme.pdf" "${page[@]}" --theme $theme --out "$work/$theme.pdf"
  check "$theme.svg is an SVG document" grep -q '<svg' "$work/$theme.svg"
  check "$theme.pdf is a PDF document" [ "$(head -c 5 "$work/$theme.pdf")" = "%PDF-" ]
  rsvg-convert --width 1030 --height 742 --background-color white "$work/$theme.svg" -o "$work/$theme-svg.png"
  # Poppler's Cairo output: its Splash rasteriser (pdftoppm) thins hairlines that Cairo widens.
  pdftocairo -png -r 72 -singlefile "$work/$theme.pdf" "$work/$theme-pdf"
  check "$theme.svg rendered back matches the PNG" vector_matches "$work/$theme.png" "$work/$theme-svg.png"
  check "$theme.pdf rendered back matches the PNG" vector_matches "$work/$theme.png" "$work/$theme-pdf.png"
done
check "the PDF keeps its text as text" grep -qa 'FontName' "$work/print.pdf"
check "star dots are vector circles in the SVG, not pictures" [ "$(grep -c '<image' "$work/print.svg")" = 0 ]
expect_output "$work/upper.PDF" render --now 1736807220 --size 100x80 --out "$work/upper.PDF"
check "an upper-case .PDF is a PDF too" [ "$(head -c 5 "$work/upper.PDF")" = "%PDF-" ]

# A vector document that cannot be written leaves nothing behind, as a PNG does not.
expect_failure 1 render --now 1736807220 --size 100x80 --out "$work/missing/page.svg"
expect_failure 1 render --now 1736807220 --size 100x80 --out "$work/plain.png/page.pdf"
check "failed vector renders make no folder" [ ! -e "$work/missing" ]
mkfifo "$work/fifo.pdf"
expect_failure 1 render --now 1736807220 --size 100x80 --out "$work/fifo.pdf"
check "the fifo is left as it was" [ -p "$work/fifo.pdf" ]
leftovers=$(ls -A "$work" | grep -v -E '^(plain|normal|night|contrast|contrast-inverse|print)(\.png|\.svg|\.pdf|-svg\.png|-pdf\.png)(\.quarter\.png)?$|^upper\.PDF$|^fifo\.pdf$')
check "nothing else is left behind (${leftovers:-nothing})" [ -z "$leftovers" ]

expect_usage_error render --out "$work/x.png" --theme red
expect_usage_error render --out "$work/x.png" --theme
expect_usage_error render --out "$work/x.png" --theme Night
check "refused themes write no file" [ ! -e "$work/x.png" ]

tally_end
