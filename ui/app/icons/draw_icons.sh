#!/usr/bin/env bash
# Draws the button pictures in ui/app/icons with ImageMagick: OK, Cancel, Help and
# Close in 16, 32 and 64 pixels. Each is drawn on a 64-unit grid at eight
# times its size and averaged down, which antialiases the edges evenly.
# The small sizes get relatively thicker lines so they stay legible.
# Usage: ui/app/icons/draw_icons.sh [OUTPUT_DIR]
set -euo pipefail

out="${1:-$(cd "$(dirname "$0")" && pwd)}"
mkdir -p "$out"

# Quoted: a bare # starts a comment in ImageMagick's drawing language.
green="'#2b9a3a'" green_dark="'#1b6426'"
red="'#d33a31'" red_dark="'#8e1d18'"
blue="'#2f6fc6'" blue_dark="'#1c4684'"

# picture NAME SIZE DRAW: DRAW is ImageMagick drawing in 64-unit coordinates.
picture() {
  local name=$1 size=$2 draw=$3
  local scale=$((size / 8))
  convert -size $((size * 8))x$((size * 8)) xc:none \
    -draw "scale $scale,$scale stroke-linecap round stroke-linejoin round $draw" \
    -filter Box -resize "${size}x${size}" \
    -strip "PNG32:$out/$name-$size.png"
}

for size in 16 32 64; do
  # Widths in grid units: line, the dark outline around it (none at 16
  # pixels, where it would only muddy the line), the rim of the discs.
  case $size in
    16) line=11 outline=0 rim=2 ;;
    32) line=8 outline=3 rim=3 ;;
    64) line=7 outline=2.5 rim=2.5 ;;
  esac
  wide=$(awk -v l="$line" -v o="$outline" 'BEGIN { print l + 2 * o }')
  inner=$((line - 1))  # lines on a disc
  mark=$((line - 2))   # the question mark

  # A polyline with round caps trips ImageMagick 6's extent check; a path does not.
  check="path 'M 9,33 L 25,49 L 55,15'"
  under=""
  [ "$outline" = 0 ] || under="fill none stroke $green_dark stroke-width $wide $check"
  picture ok "$size" "$under fill none stroke $green stroke-width $line $check"

  cross="line 15,15 49,49 line 49,15 15,49"
  under=""
  [ "$outline" = 0 ] || under="fill none stroke $red_dark stroke-width $wide $cross"
  picture cancel "$size" "$under fill none stroke $red stroke-width $line $cross"

  # Close: a white cross on a red disc, so it tells from Cancel.
  disc="circle 32,32 32,4"
  picture close "$size" "fill $red stroke $red_dark stroke-width $rim $disc \
    fill none stroke white stroke-width $inner line 22,22 42,42 line 42,22 22,42"

  # Help: a white question mark on a blue disc; its dot is a small disc.
  hook="path 'M 23.5,24 C 23.5,17.5 28,14 32.5,14 C 37.5,14 41.5,17.5 41.5,22.5 C 41.5,29 33,30 33,36.5 L 33,38'"
  dot=$(awk -v m="$mark" 'BEGIN { print 48.5 + m / 2 + 0.8 }')
  picture help "$size" "fill $blue stroke $blue_dark stroke-width $rim $disc \
    fill none stroke white stroke-width $mark $hook \
    fill white stroke none circle 33,48.5 33,$dot"
done
