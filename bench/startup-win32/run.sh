#!/usr/bin/env bash
# Start-up benchmark of the Windows program under Wine, in Xvfb with openbox: time to the first
# painted window and peak working set of breakeven.exe against the same window built in code on
# the bare Win32 API (startup_baseline.exe), medians of RUNS runs each (default 21), with the
# ratios program / baseline. Both are measured stripped of their debug information, as the
# downloads hold them.
#   bench/startup-win32/run.sh [RUNS] [BUILD_DIR] [OTHER_BUILD_DIR...]
# BUILD_DIR is build/win32 unless given. Other build directories (an older checkout's, say) are
# measured in the same session, every program of every build taking its turn in each round, so
# that the machine's drift touches all alike; their programs are named with the build's number
# (breakeven-2.exe), and each build's program is set against its own baseline, by the medians and
# round by round (the median and quartiles of its run over its baseline's in the same round, the
# steadier figure on a machine whose load changes).
# The downloads are the win32-release preset's build. A build with BREAKEVEN_STARTUP_TRACE (the
# win32-trace preset) also notes when each of the program's start-up steps ended: the medians
# follow, in milliseconds since the process was made, with the time each step took.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-21}
builds=("${@:2}")
[ ${#builds[@]} -gt 0 ] || builds=(build/win32)
stripped=$(realpath "${builds[0]}")/bench/startup-win32/stripped
mkdir -p "$stripped"
programs=()
for index in "${!builds[@]}"; do
    build=$(realpath "${builds[index]}")
    suffix=$([ "$index" -eq 0 ] && echo "" || echo "-$((index + 1))")
    for file in bench/startup-win32/startup_baseline.exe src/app/breakeven.exe; do
        [ -f "$build/$file" ] || { echo "$build/$file is missing: build the win32 preset first" >&2; exit 1; }
        strip=$(sed -n 's/^CMAKE_STRIP:FILEPATH=//p' "$build/CMakeCache.txt")
        name=$(basename "$file" .exe)$suffix.exe
        "$strip" -o "$stripped/$name" "$build/$file"
        programs+=("$stripped/$name")
    done
done
build=$(realpath "${builds[0]}")
probe=$build/bench/startup-win32/startup_probe.exe
source tests/win32/display.sh
start_xserver --wm
start_wine "$PWD/cmake/wine-run.sh" "$build/wine-prefix-display"
echo "Wine in Xvfb $DISPLAY with openbox, LC_ALL=ru_RU.UTF-8, $runs runs each;" \
    "$(stat -c %s "${programs[1]}") bytes: ${programs[1]}"
trace=$stripped/steps.txt
rm -f "$trace"
table=$(BREAKEVEN_STARTUP_TRACE="Z:${trace//\//\\}" LC_ALL=ru_RU.UTF-8 \
    cmake/wine-run.sh "$build/wine-prefix-display" "$probe" "$runs" "${programs[@]}" |
    tr -d '\r')
echo "$table"
if [ ${#builds[@]} -gt 1 ]; then
    echo "each build's program against its own baseline:"
    # The table's rows come in pairs, baseline then program, after its heading.
    sed '/^round by round/,$d' <<<"$table" | tail -n +2 | paste - - | awk '{
            printf "  %-20s time %5.2f x  memory %5.2f x\n", $6, $7 / $2, $8 / $3
        }'
fi
if [ -s "$trace" ]; then
    for program in "${programs[@]}"; do
        name=${program##*/}
        grep -q "^$name " "$trace" || continue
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
