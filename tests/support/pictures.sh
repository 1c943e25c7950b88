# Sourced by the tests that compare pictures of a window with the companion's renders (the Windows
# program under Wine, the Linux program): pixel counts that fail when the pictures cannot be
# compared, and the command buttons masked where only the window draws them.

# differing_pixels A B [FUZZ]: prints how many pixels of A and B differ by more than FUZZ percent
# (default 0). Fails, with the reason on stderr, when they cannot be compared: a missing or
# unreadable file, or pictures of different sizes (which compare itself would measure over the
# larger one).
differing_pixels() {
    local out status sizes
    sizes=$(identify -format '%wx%h\n' "$1" "$2" 2>&1) || { echo "cannot compare $1 with $2: $sizes" >&2; return 1; }
    if [ "$(sort -u <<<"$sizes" | wc -l)" != 1 ]; then
        echo "cannot compare $1 with $2: sizes" $sizes >&2
        return 1
    fi
    out=$(compare -metric AE -fuzz "${3:-0}%" "$1" "$2" null: 2>&1)
    status=$?
    if [ $status -le 1 ] && [[ $out =~ ^[0-9][0-9.e+]* ]]; then echo "${BASH_REMATCH[0]}"; return 0; fi
    echo "cannot compare $1 with $2: $out" >&2
    return 1
}
pictures_same() { local n; n=$(differing_pixels "$@") && [ "$n" = 0 ]; }     # pictures_same A B [FUZZ]
pictures_differ() { local n; n=$(differing_pixels "$@") && [ "$n" != 0 ]; }  # pictures_differ A B [FUZZ]

# stable_shot ID FILE: the window's picture once two shots in a row are the same, so that a paint
# under way (the first one, or the repaint after a command) is not taken; fails after 15 seconds.
stable_shot() {
    local deadline=$((SECONDS + 15))
    import -window "$1" "$2.previous.png" 2>/dev/null || return 1
    while :; do
        import -window "$1" "$2" 2>/dev/null || return 1
        pictures_same "$2" "$2.previous.png" 2>/dev/null && { rm -f "$2.previous.png"; return 0; }
        [ $SECONDS -lt $deadline ] || { echo "stable_shot: the window's picture kept changing" >&2; return 1; }
        mv "$2" "$2.previous.png"
        sleep 0.2
    done
}

# The buttons are drawn by the window, not by the companion: both pictures get them painted over
# in black at the button layout of the page's width (logical = device pixels at 96 dpi).
mask_buttons() {  # mask_buttons FILE ZOOMED(0|1)
    local w
    w=$(identify -format '%w' "$1")
    local draw="rectangle $((w - 511)),24 $((w - 511 + 98)),58 rectangle $((w - 408)),24 $((w - 408 + 105)),58"
    draw+=" rectangle $((w - 269)),188 $((w - 269 + 244)),220 rectangle $((w - 98)),24 $((w - 98 + 73)),58"
    [ "$2" = 1 ] && draw+=" rectangle 26,91 129,120"
    mogrify -fill black -draw "$draw" "$1"
}


# ---- the themes' pixel rules
# largest_green_or_blue FILE: the largest green or blue value (0..255) of any pixel; fails when the
# picture cannot be read.
largest_green_or_blue() {
    local values
    values=$(convert "$1" -format '%[fx:round(255*maxima.g)] %[fx:round(255*maxima.b)]' info: 2>&1) &&
        [[ $values =~ ^([0-9]+)\ ([0-9]+)$ ]] || { echo "cannot read $1: $values" >&2; return 1; }
    echo $((BASH_REMATCH[1] > BASH_REMATCH[2] ? BASH_REMATCH[1] : BASH_REMATCH[2]))
}
# only_reds FILE: night vision's rule: no pixel with green or blue above 2.
only_reds() { local n; n=$(largest_green_or_blue "$1") && { [ "$n" -le 2 ] || { echo "  green or blue up to $n in $1" >&2; false; }; }; }
# largest_chroma FILE: the largest difference between a pixel's strongest and weakest channel.
largest_chroma() {
    local value
    value=$(convert "$1" -colorspace HCL -channel G -separate +channel -format '%[fx:round(255*maxima)]' info: 2>&1) &&
        [[ $value =~ ^[0-9]+$ ]] || { echo "cannot read $1: $value" >&2; return 1; }
    echo "$value"
}
# greys_on_white FILE: the print theme's rule: greys only (no channel more than 2 from the others)
# and a white background (the four corners).
greys_on_white() {
    local n corners w h
    n=$(largest_chroma "$1") || return 1
    [ "$n" -le 2 ] || { echo "  a colour of chroma $n in $1" >&2; return 1; }
    read -r w h < <(identify -format '%w %h\n' "$1") || return 1
    corners=$(convert "$1" -format "%[hex:p{0,0}] %[hex:p{$((w - 1)),0}] %[hex:p{0,$((h - 1))}] %[hex:p{$((w - 1)),$((h - 1))}]" info: 2>&1)
    [ "$(tr ' ' '\n' <<<"$corners" | cut -c1-6 | sort -u)" = FFFFFF ] || { echo "  corners $corners in $1" >&2; return 1; }
}
# vector_matches PNG RENDERED: a vector document rendered back matches the PNG of the same page
# within anti-aliasing: at a quarter of the size (box filter), at most 20 pixels differ by more
# than 20 percent.
vector_matches() {
    local n
    convert "$1" -filter box -resize 25% "$1.quarter.png" && convert "$2" -filter box -resize 25% "$2.quarter.png" &&
        n=$(differing_pixels "$1.quarter.png" "$2.quarter.png" 20) || return 1
    [ "$n" -le 20 ] || { echo "  $n pixels of $2 differ from $1 at a quarter of the size" >&2; return 1; }
}
# colour_count FILE RRGGBB: how many pixels have exactly that colour.
colour_count() {
    convert "$1" -format %c histogram:info:- 2>/dev/null |
        awk -v hex="#$(tr 'a-f' 'A-F' <<<"$2")" 'index(toupper($0), hex) { sub(/:.*/, "", $1); n += $1 } END { print n + 0 }'
}
