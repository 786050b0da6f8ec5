#!/usr/bin/env bash
# Renders the icon from its drawing, breakeven.xpm: the 32 x 32 original next to it and the larger
# hicolor sizes under packaging/icons/, scaled by nearest neighbour so every pixel stays a square of
# one of the sixteen colours, and the Windows .ico. Run it after editing the drawing and commit the
# pictures with it.
set -euo pipefail
cd "$(dirname "$0")/../../.."
drawing=src/app/icons/breakeven.xpm
# A 4-bit palette with one transparent entry; no time stamps, so renders are byte-identical.
png=(-strip -define png:exclude-chunks=date,time -define png:bit-depth=4)
convert "$drawing" "${png[@]}" PNG8:src/app/icons/breakeven.png
for size in 48 64 128 256; do
    dir=packaging/icons/hicolor/${size}x${size}/apps
    mkdir -p "$dir"
    convert "$drawing" -filter point -resize "${size}x${size}" "${png[@]}" PNG8:"$dir/breakeven.png"
done
# The Windows icon: 16, 32, 48 and 256 pixels in one .ico (the 256 one stored as PNG, as Windows
# expects), drawn from the same pictures.
convert \( "$drawing" -resize 16x16 \) src/app/icons/breakeven.png \
    packaging/icons/hicolor/48x48/apps/breakeven.png packaging/icons/hicolor/256x256/apps/breakeven.png \
    -strip src/app/icons/breakeven.ico
