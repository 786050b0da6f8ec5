#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the normal build, the sanitizer build,
# the core cross-built for ARM64 under qemu-user, a short run of each fuzz target, the Windows
# builds (32- and 64-bit) with their tests under Wine, then the Windows downloads installed and
# uninstalled under Wine, and the page: built to WebAssembly, its libraries' tests under node and
# the page in headless Chromium and Firefox, then the web downloads packed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" \
    "${WEB_PACKAGES[@]}"
ensure_russian_locale
jobs=$(nproc)
# The browsers keep a profile and caches under the home directory.
if [ ! -w "${HOME:-/nonexistent}" ]; then
    HOME=$(mktemp -d)
    export HOME
fi

# The fuzz preset builds no tests for ctest: its targets run for a while each instead.
for preset in dev asan arm64 fuzz win32 win64 web; do
    echo "== $preset"
    cmake --preset "$preset"
    cmake --build --preset "$preset" -j"$jobs"
    if [ "$preset" = fuzz ]; then
        scripts/fuzz.sh "${FUZZ_SECONDS:-30}"
    else
        ctest --preset "$preset" -j"$jobs"
    fi
done

echo "== Windows downloads"
bash scripts/package-windows.sh --check
echo "== Web downloads"
bash scripts/package-web.sh
