#!/usr/bin/env bash
# Counts the calls a start-up makes to Wine's server, step by step, for the bare-window baseline
# and the program of a win32-trace build (the presets' BREAKEVEN_STARTUP_TRACE):
#   bench/startup-win32/requests.sh [BUILD_DIR]
# Unlike the time, which a shared machine changes from run to run by a tenth, the count is the
# same in every run, and under Wine most of a start-up's time that is not the toolkit's own goes
# on these calls (each a round trip to the server's process): a change that saves calls saves
# time the timed benchmark (run.sh) can take many runs to show. Each program runs twice, the
# first run warming up; the server traces every call of the second (wineserver -d1) and the
# programs mark their steps among them (BREAKEVEN_STARTUP_MARKS). Printed: the calls from the
# step "main" to the first wait for input, by the step they end, and the kinds most made.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build/win32-trace}")
programs=()
for file in bench/startup-win32/startup_baseline.exe src/app/breakeven.exe; do
    [ -f "$build/$file" ] || { echo "$build/$file is missing: build the win32-trace preset" >&2; exit 1; }
    programs+=("$build/$file")
done
source tests/win32/display.sh
start_xserver --wm
prefix=$build/wine-prefix-display
start_wine "$PWD/cmake/wine-run.sh" "$prefix"
log=$build/bench/startup-win32/requests.log
mkdir -p "$(dirname "$log")"
# The server of the session is replaced by one that traces; the next test starts its own anew.
WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
WINEPREFIX=$prefix wineserver -w 2>/dev/null || true
WINEPREFIX=$prefix wineserver -f -d1 2>"$log" &
tracer=$!
"$PWD/cmake/wine-run.sh" "$prefix" --prepare
BREAKEVEN_STARTUP_MARKS=1 LC_ALL=ru_RU.UTF-8 cmake/wine-run.sh "$prefix" \
    "$build/bench/startup-win32/startup_probe.exe" 1 "${programs[@]}" >/dev/null
WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
wait "$tracer" 2>/dev/null || true
echo "calls to Wine's server from \"main\" to the first wait for input, second run of each:"
# Each process is known by its first thread; a thread it makes is its own. The processes that
# mark "runtime" are the programs, in the order the probe runs them: baseline and program
# warming up, then baseline and program.
awk -v names="$(basename "${programs[0]}") $(basename "${programs[1]}")" '
    function request(line) { return match(line, /^[0-9a-f]+: [a-z_]+\( /) }
    {
        tid = substr($1, 1, length($1) - 1)
    }
    / init_first_thread\(\) = 0 / { match($0, /pid=[0-9a-f]+/); owner[tid] = substr($0, RSTART + 4, RLENGTH - 4); next }
    / new_thread\( process=ffffffff/ { making[tid] = 1; next }
    / new_thread\(\) = 0 / && making[tid] {
        match($0, /tid=[0-9a-f]+/); owner[substr($0, RSTART + 4, RLENGTH - 4)] = owner[tid]
        making[tid] = 0; next
    }
    !request($0) { next }
    {
        process = owner[tid]
        if (process == "") next
        call = $2; sub(/\(.*/, "", call)
    }
    call == "find_atom" && match($0, /name=L"[^"]*"/) {
        step = substr($0, RSTART + 7, RLENGTH - 8)
        if (step == "runtime") number[process] = ++programs
        n = number[process]
        if (n < 3) next
        if (step == "main") counting[n] = 1
        if (step == "idle") counting[n] = 0
        if (counting[n] && !((n, step) in calls)) { order[n, ++steps[n]] = step; calls[n, step] = 0 }
        current[n] = step
        next
    }
    {
        n = number[process]
        if (n >= 3 && counting[n]) { calls[n, current[n]]++; total[n]++; kinds[n, call]++ }
    }
    END {
        split(names, name, " ")
        for (n = 3; n <= 4; ++n) {
            printf "%s: %d calls\n", name[n - 2], total[n]
            for (i = 1; i <= steps[n]; ++i) {
                step = order[n, i]
                next_step = i < steps[n] ? order[n, i + 1] : "idle"
                printf "  %-16s %6d\n", next_step, calls[n, step]
            }
            printf "  most made:"
            for (k = 0; k < 6; ++k) {
                best = ""; most = 0
                for (key in kinds) {
                    split(key, part, SUBSEP)
                    if (part[1] == n && kinds[key] > most && !(key in shown)) { best = key; most = kinds[key] }
                }
                if (best == "") break
                shown[best] = 1; split(best, part, SUBSEP)
                printf " %s %d", part[2], most
            }
            printf "\n"
        }
    }' "$log"
