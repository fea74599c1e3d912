#!/usr/bin/env bash
# Draws the art of resources/art/*.svg: the program icon's hicolor PNGs into
# desktop/icons/, and the twice-size images for high-DPI screens into
# resources/*_2x.xpm. Run it after changing a drawing; the results are kept
# in the tree so that a build needs no SVG renderer. Needs rsvg-convert.
set -euo pipefail
cd "$(dirname "$0")/.."
id=example.dravenholt.QuenmoorHebrew
art=resources/art
for size in 16 24 32 48 64 128 256; do
  out="desktop/icons/${size}x${size}/$id.png"
  mkdir -p "$(dirname "$out")"
  rsvg-convert -w "$size" -h "$size" "$art/icon_101.svg" -o "$out"
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
twice() {  # twice <name> <width> <height> [--mono]
  rsvg-convert -w "$2" -h "$3" "$art/$1.svg" -o "$tmp/$1.png"
  python3 scripts/png_to_xpm.py "$tmp/$1.png" "resources/$1_2x.xpm" "$1_2x_xpm" \
    --comment "Drawn from $art/$1.svg at twice the size by scripts/render-art.sh." "${@:4}"
}
twice icon_101 64 64
twice toolbar_114 192 32
twice about_113 58 42 --mono
twice keyboard_119 308 190 --mono
twice glyph_201 18 18 --mono
twice glyph_202 18 18 --mono
twice glyph_203 18 18 --mono
