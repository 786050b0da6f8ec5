#!/usr/bin/env bash
# Start-up benchmark of the Windows program under Wine, in Xvfb with openbox: time to the first
# painted window and peak working set of breakeven.exe against the same window built in code on
# the bare Win32 API (startup_baseline.exe), medians of RUNS runs each (default 21), with the
# ratios program / baseline. Both are measured stripped of their debug information, as the
# downloads hold them.
#   bench/startup-win32/run.sh [RUNS] [BUILD_DIR]     (BUILD_DIR: default build/win32)
# The downloads are the win32-release preset's build. A build with BREAKEVEN_STARTUP_TRACE (the
# win32-trace preset) also notes when each of the program's start-up steps ended: the medians
# follow, in milliseconds since the process was made, with the time each step took.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-21}
build=$(realpath "${2:-build/win32}")
probe=$build/bench/startup-win32/startup_probe.exe
baseline=$build/bench/startup-win32/startup_baseline.exe
program=$build/src/app/breakeven.exe
for file in "$probe" "$baseline" "$program"; do
    [ -f "$file" ] || { echo "$file is missing: build the win32 preset first" >&2; exit 1; }
done
strip=$(sed -n 's/^CMAKE_STRIP:FILEPATH=//p' "$build/CMakeCache.txt")
stripped=$build/bench/startup-win32/stripped
mkdir -p "$stripped"
"$strip" -o "$stripped/breakeven.exe" "$program"
"$strip" -o "$stripped/startup_baseline.exe" "$baseline"
program=$stripped/breakeven.exe
baseline=$stripped/startup_baseline.exe
source tests/win32/display.sh
start_xserver --wm
start_wine "$PWD/cmake/wine-run.sh" "$build/wine-prefix-display"
echo "Wine in Xvfb $DISPLAY with openbox, LC_ALL=ru_RU.UTF-8, $runs runs each;" \
    "$(stat -c %s "$program") bytes: $program"
trace=$stripped/steps.txt
rm -f "$trace"
BREAKEVEN_STARTUP_TRACE="Z:${trace//\//\\}" LC_ALL=ru_RU.UTF-8 \
    cmake/wine-run.sh "$build/wine-prefix-display" "$probe" "$runs" "$baseline" "$program" |
    tr -d '\r'
if [ -s "$trace" ]; then
    for name in "${baseline##*/}" "${program##*/}"; do
        echo "start-up steps of $name (medians of $runs runs): ends at ms, took ms"
        # The first line of each is the warm-up run's.
        grep "^$name " "$trace" | tail -n +2 | cut -d' ' -f2- | tr ' ' '\n' | awk -F= 'NF == 2 {
                if (!($1 in seen)) { seen[$1] = 1; order[++count] = $1 }
                times[$1, ++n[$1]] = $2
            }
            END {
                previous = 0
                for (i = 1; i <= count; ++i) {
                    name = order[i]; k = n[name]
                    for (a = 1; a <= k; ++a) v[a] = times[name, a]
                    for (a = 1; a <= k; ++a) for (b = a + 1; b <= k; ++b)
                        if (v[b] < v[a]) { t = v[a]; v[a] = v[b]; v[b] = t }
                    median = v[int(k / 2) + 1]
                    printf "  %-16s %8.2f %8.2f\n", name, median, median - previous
                    previous = median
                }
            }'
    done
fi
