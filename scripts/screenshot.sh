#!/usr/bin/env bash
# Retakes docs/screenshot.png: the real program under Xvfb (no window manager, so the picture is
# the window's client area) after the README's worked example, typed by the smoke test.
#   screenshot.sh [--dpi PIXELS_PER_INCH] [--output PNG]
# --dpi gives the program's fonts that density (96 unless given); --output writes the picture
# elsewhere.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/picture-options.sh
read_picture_options "$PWD/docs/screenshot.png" "$@"
[ ${#picture_arguments[@]} -eq 0 ] || { echo "screenshot.sh: unknown argument ${picture_arguments[0]}" >&2; exit 2; }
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
