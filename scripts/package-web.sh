#!/usr/bin/env bash
# Builds the web downloads from the web preset:
#   build/web/breakeven.html   one file: open it in a browser, from the disk, with no network
#   build/web/site/            the same page as files, for any static web server
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${WEB_PACKAGES[@]}"

cmake --preset web
cmake --build --preset web -j"$(nproc)" --target breakeven_web_downloads
ls -l build/web/breakeven.html
ls -lR build/web/site
# What a server that compresses sends for the page (the manifest's icons apart).
total=0
for file in build/web/site/*.{html,css,js,wasm}; do
    size=$(brotli -c -q 11 "$file" | wc -c)
    printf '%s: %d bytes with brotli\n' "$file" "$size"
    total=$((total + size))
done
echo "the page served with brotli: $total bytes"
