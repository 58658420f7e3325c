#!/usr/bin/env bash
# Draws ../../tree/yuyin_ic_bofangzhong.gif with ImageMagick: the voice mark
# of voice_idle.svg with one, two, then three parts lit, 300 ms a frame,
# looping. Drawn 4x large on 72 x 72 (arcs as rings cut to a wedge), then
# scaled to 18 x 18.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
canvas=(-size 72x72 xc:none)
convert "${canvas[@]}" -fill white -draw "path 'M 10 36 L 17 29 A 10 10 0 0 1 17 43 Z'" "$tmp/dot.png"
convert "${canvas[@]}" -fill white -draw "polygon 8,36 72,-30 72,102" "$tmp/wedge.png"
ring() { # outer and inner radius around (8, 36)
  convert "${canvas[@]}" -fill white -draw "circle 8,36 $((8 + $1)),36" \
    \( "${canvas[@]}" -fill white -draw "circle 8,36 $((8 + $2)),36" \) -compose DstOut -composite \
    "$tmp/wedge.png" -compose DstIn -composite "$3"
}
ring 23 17 "$tmp/arc1.png"
ring 37 31 "$tmp/arc2.png"
convert "$tmp/dot.png" -resize 18x18 "$tmp/1.png"
convert "$tmp/dot.png" "$tmp/arc1.png" -compose Over -composite -resize 18x18 "$tmp/2.png"
convert "$tmp/dot.png" "$tmp/arc1.png" -compose Over -composite "$tmp/arc2.png" -compose Over -composite \
  -resize 18x18 "$tmp/3.png"
convert -delay 30 -loop 0 -dispose previous "$tmp/1.png" "$tmp/2.png" "$tmp/3.png" \
  "$here/../../tree/yuyin_ic_bofangzhong.gif"
