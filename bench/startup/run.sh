#!/usr/bin/env bash
# Start-up benchmark under Xvfb: time from exec to the first painted window and peak resident
# memory of the program as users get it (the release build) against the same window built in code
# on plain Qt (startup_baseline), medians of RUNS runs each (default 21), with the ratios
# program / baseline. Both run in a session bus of their own (dbus-run-session), as on a desktop.
#   bench/startup/run.sh [RUNS] [BUILD_DIR] [PROGRAM]
# BUILD_DIR holds the probe and the baseline (default build/dev); PROGRAM defaults to
# build/release/src/app/breakeven. How "painted" is detected is described at the top of
# startup_probe.cpp.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-21}
build=${2:-build/dev}
probe=$build/bench/startup/startup_probe
baseline=$build/bench/startup/startup_baseline
program=${3:-build/release/src/app/breakeven}
for file in "$probe" "$baseline" "$program"; do
    [ -x "$file" ] || { echo "$file is missing: build the dev and release presets first" >&2; exit 1; }
done
command -v dbus-run-session >/dev/null || { echo "dbus-run-session is missing" >&2; exit 1; }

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

echo "Xvfb :$(head -n 1 "$display_file"), no window manager, a session bus, LC_ALL=ru_RU.UTF-8," \
    "$runs runs each"
env -u QT_QPA_PLATFORM -u DBUS_SESSION_BUS_ADDRESS DISPLAY=":$(head -n 1 "$display_file")" \
    LC_ALL=ru_RU.UTF-8 dbus-run-session -- "$probe" "$runs" "$baseline" "$program" 2>&1 |
    grep -v XDG_RUNTIME_DIR
