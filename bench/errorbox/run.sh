#!/usr/bin/env bash
# The Windows error box for long pasted texts, under Wine in Xvfb with openbox: how long from
# showError() to the box drawn, and twenty pages of scrolling, medians of RUNS runs (default 5),
# with the ratio of each message's box to the shortest message's.
#   bench/errorbox/run.sh [RUNS] [BUILD_DIR]     (BUILD_DIR: default build/win32)
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-5}
build=$(realpath "${2:-build/win32}")
program=$build/bench/errorbox/win32_errorbox.exe
[ -f "$program" ] || { echo "$program is missing: build the win32 preset first" >&2; exit 1; }
source tests/win32/display.sh
start_xserver --wm
start_wine "$PWD/cmake/wine-run.sh" "$build/wine-prefix-display"
echo "Wine in Xvfb $DISPLAY with openbox: $program"
LC_ALL=C.UTF-8 cmake/wine-run.sh "$build/wine-prefix-display" "$program" "$runs" | tr -d '\r'
