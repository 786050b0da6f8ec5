#!/usr/bin/env bash
# The page against its yardstick, the same window as a plain page computing in JavaScript doubles:
# what the downloads weigh, the times from navigation to the window, to interactive and to the
# first figure in headless Chromium and Firefox, and one calculation in the page, as WebAssembly
# under node, and natively. Prints medians and spread; RUNS (default 15) runs of each page.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WEB_PACKAGES[@]}"
jobs=$(nproc)

cmake --preset web -DBREAKEVEN_BENCH=ON >/dev/null
cmake --build --preset web -j"$jobs" >/dev/null
cmake --preset dev >/dev/null
cmake --build --preset dev -j"$jobs" --target bench_calculation >/dev/null

web=build/web
bench=$web/bench/web
echo "== Sizes (bytes)"
echo "single file $(wc -c <$web/breakeven.html), gzipped $(gzip -9c $web/breakeven.html | wc -c)"
total=0
compressed=0
for file in "$web"/site/*.{html,js,wasm,css,png,webmanifest}; do
    size=$(brotli -c -q 11 "$file" | wc -c)
    printf '  site/%-22s %7d, with brotli %6d\n' "${file##*/}" "$(wc -c <"$file")" "$size"
    total=$((total + $(wc -c <"$file")))
    compressed=$((compressed + size))
done
echo "site in all $total, with brotli $compressed (the manifest's icons apart)"

echo "== Timings"
# The browsers' driver at the version the tests pin, beside the script that uses it.
driver=$bench/driver
mkdir -p "$driver"
cp tests/web/package.json tests/web/package-lock.json bench/web/measure.mjs "$driver"/
(cd "$driver" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
node "$driver/measure.mjs" "${RUNS:-15}" "$web/breakeven.html" "$bench/yardstick.html" \
    "$web/site" "$bench/yardstick-site"

echo "== One calculation (the worked example: six figures computed and written)"
echo "WebAssembly under node $(node --version): $(node --no-experimental-fetch "$bench/bench_calculation.js")"
echo "native: $(build/dev/bench/web/bench_calculation)"
