#!/usr/bin/env bash
# Start-up benchmark under Xvfb: time from exec to the first painted window and peak resident
# memory of the program against the same window built in code on plain Qt (startup_baseline),
# medians of RUNS runs each (default 21), with the ratios program / baseline.
#   bench/startup/run.sh [RUNS] [BUILD_DIR]     (BUILD_DIR defaults to build/dev)
# How "painted" is detected is described at the top of startup_probe.cpp.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-21}
build=${2:-build/dev}
probe=$build/bench/startup/startup_probe
baseline=$build/bench/startup/startup_baseline
program=$build/src/app/breakeven
for file in "$probe" "$baseline" "$program"; do
    [ -x "$file" ] || { echo "$file is missing: build the dev preset first" >&2; exit 1; }
done

display_file=$(mktemp)
Xvfb -displayfd 3 -noreset -br -nolisten tcp -screen 0 1280x1024x24 3>"$display_file" \
    >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; rm -f "$display_file"' EXIT
for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.05
done
[ -s "$display_file" ] || { echo "Xvfb did not start" >&2; exit 1; }

echo "Xvfb :$(head -n 1 "$display_file"), no window manager, LC_ALL=ru_RU.UTF-8, $runs runs each"
env -u QT_QPA_PLATFORM DISPLAY=":$(head -n 1 "$display_file")" LC_ALL=ru_RU.UTF-8 \
    "$probe" "$runs" "$baseline" "$program" 2>&1 | grep -v XDG_RUNTIME_DIR
