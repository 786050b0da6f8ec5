#!/usr/bin/env bash
# Retakes docs/screenshot-windows.png: the Windows program from the win32 preset (or the .exe
# given) under Wine in Xvfb with openbox, with Russian regional settings, after the README's
# worked example typed with the keyboard. The picture is the window with its frame.
#   screenshot-windows.sh [--dpi PIXELS_PER_INCH] [--output PNG] [EXE]
# --dpi sets the screen's density as Windows' display settings do (96 unless given); --output
# writes the picture elsewhere.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" locales
ensure_russian_locale
source scripts/picture-options.sh
read_picture_options "$PWD/docs/screenshot-windows.png" "$@"
if [ ${#picture_arguments[@]} -gt 0 ]; then
    exe=$(realpath "${picture_arguments[0]}")
else
    cmake --preset win32
    cmake --build --preset win32 -j"$(nproc)" --target breakeven
    exe=$PWD/build/win32/src/app/breakeven.exe
fi

source tests/lib/xserver.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/breakeven-wine.XXXXXX")
cleanup() {
    WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
    stop_xserver
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

start_xserver --wm
export WINEPREFIX=$work/prefix WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Wine takes the user's regional settings, and so the decimal separator, from the locale.
export LC_ALL=ru_RU.UTF-8
timeout 300 wineboot -i >/dev/null 2>&1
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1

wine "$exe" &
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Расчет$' | head -n 1)
activate_window "$window"
# The focus starts in the price; Tab goes through the inputs to the button, Space presses it.
for value in 1000 20 5000 3000; do
    xdotool type --delay 20 "$value"
    xdotool key Tab
done
xdotool key space
sleep 1

# The frame that openbox draws around the window belongs in the picture.
read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS |
    sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p')
info=$(xwininfo -id "$window")
x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
width=$(sed -n 's/.*Width: *//p' <<<"$info")
height=$(sed -n 's/.*Height: *//p' <<<"$info")
import -window root -crop "$((width + left + right))x$((height + top + bottom))+$((x - left))+$((y - top))" \
    -strip -define png:exclude-chunks=date,time "$out"
xdotool key alt+F4
echo "$out retaken"
