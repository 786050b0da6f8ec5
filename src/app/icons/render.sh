#!/usr/bin/env bash
# Renders the icon: the 32 x 32 window icon from its sixteen-colour drawing, breakeven.xpm, next to
# it; the larger hicolor sizes under packaging/icons/ from the same design drawn as vector art,
# packaging/icons/hicolor/scalable/apps/breakeven.svg (rsvg-convert, from librsvg2-bin); and the
# Windows .ico from both. Run it after editing either drawing and commit the pictures with it.
set -euo pipefail
cd "$(dirname "$0")/../../.."
drawing=src/app/icons/breakeven.xpm
# A 4-bit palette with one transparent entry; no time stamps, so renders are byte-identical.
png=(-strip -define png:exclude-chunks=date,time -define png:bit-depth=4)
convert "$drawing" "${png[@]}" PNG8:src/app/icons/breakeven.png
vector=packaging/icons/hicolor/scalable/apps/breakeven.svg
for size in 48 64 128 256; do
    dir=packaging/icons/hicolor/${size}x${size}/apps
    mkdir -p "$dir"
    rsvg-convert -w "$size" -h "$size" "$vector" |
        convert - -strip -define png:exclude-chunks=date,time "$dir/breakeven.png"
done
# The Windows icon: 16, 32, 48 and 256 pixels in one .ico (the 256 one stored as PNG, as Windows
# expects), drawn from the same pictures.
convert \( "$drawing" -resize 16x16 \) src/app/icons/breakeven.png \
    packaging/icons/hicolor/48x48/apps/breakeven.png packaging/icons/hicolor/256x256/apps/breakeven.png \
    -strip src/app/icons/breakeven.ico
