#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# The generator gives the committed tile pictures (the desktop's JPEGs and the page's SVG) and icon,
# byte for byte, from the same fonts.
set -euo pipefail
generator=$1
serif=$2
sans=$3
committed=$4
for font in "$serif" "$sans"; do
    [ -f "$font" ] || { echo "assets: skipped, the font $font is missing (fonts-dejavu-core)"; exit 77; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
QT_QPA_PLATFORM=offscreen "$generator" "$serif" "$sans" "$out"
cd "$committed"
status=0
for file in tiles/*.jpg tiles/tiles.svg icon/*.png icon/slidegame.ico icon/slidegame.icns; do
    cmp -s "$file" "$out/$file" || { echo "differs from the generator's output: $file"; status=1; }
done
[ "$(ls "$out/tiles" | wc -l)" -eq 31 ] || { echo "the generator did not write 15 tiles at two sizes and their SVG"; status=1; }
[ "$(ls "$out/icon" | wc -l)" -eq 7 ] || { echo "the generator did not write 7 icon files"; status=1; }
exit $status
