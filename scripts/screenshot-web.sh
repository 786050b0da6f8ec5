#!/usr/bin/env bash
# Retakes docs/screenshot-web.png: the single-file page in headless Chromium after the README's
# worked example, typed in the Russian locale (and build/web/screenshot-web-2x.png at device pixel
# ratio 2, to look at).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${WEB_PACKAGES[@]}"
cmake --preset web
cmake --build --preset web -j"$(nproc)" --target breakeven_web_downloads
# The browser's driver at the version the tests pin, beside the script that uses it.
driver=build/web/screenshot
mkdir -p "$driver" docs
cp tests/web/package.json tests/web/package-lock.json scripts/screenshot-web.mjs "$driver"/
(cd "$driver" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
node "$driver/screenshot-web.mjs" build/web/breakeven.html docs/screenshot-web.png 1
node "$driver/screenshot-web.mjs" build/web/breakeven.html build/web/screenshot-web-2x.png 2
echo "docs/screenshot-web.png retaken"
