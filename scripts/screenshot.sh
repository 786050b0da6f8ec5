#!/usr/bin/env bash
# Retakes docs/screenshot.png: the real program under Xvfb (no window manager, so the picture is
# the window's client area) after the README's worked example, typed by the smoke test.
#   screenshot.sh [--dpi PIXELS_PER_INCH] [--output PNG]
# --dpi gives the program's fonts that density (96 unless given); --output writes the picture
# elsewhere.
set -euo pipefail
cd "$(dirname "$0")/.."
dpi=96
out=$PWD/docs/screenshot.png
while [ $# -gt 0 ]; do
    case "$1" in
        --dpi) dpi=$2; shift 2 ;;
        --output) out=$(realpath -m "$2"); shift 2 ;;
        *) echo "screenshot.sh: unknown argument $1" >&2; exit 2 ;;
    esac
done
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" libx11-dev xvfb xauth xdotool x11-utils xclip imagemagick
ensure_russian_locale
cmake --preset release
cmake --build --preset release -j"$(nproc)"
mkdir -p build/screenshot docs
c++ -O2 tests/smoke/close_window.cpp -o build/screenshot/close_window -lX11
bash tests/smoke/smoke.sh --dpi "$dpi" build/release/src/app/breakeven \
    build/screenshot/close_window "$out"
echo "$out retaken"
