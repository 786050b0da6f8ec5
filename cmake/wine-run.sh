#!/bin/sh
# Runs a Windows program under Wine in the given prefix: wine-run.sh PREFIX PROGRAM [ARG...];
# wine-run.sh PREFIX --prepare only makes the prefix and starts the server.
# The prefix is made on first use (wineboot takes 10-20 s once). Prefixes are made one at a time,
# whichever build they are for: made side by side on a busy machine, some came out without DLLs
# (zlib1.dll missing from syswow64) and failed every later start. A prefix counts as made only once
# wineboot has finished it; one left unfinished is made anew. A wineserver and Wine's own services
# are kept alive between runs, since starting them costs more than the test they serve. No Mono or
# Gecko dialog, no debug output. What Wine says while it makes or starts the prefix goes to
# PREFIX.log, shown when that fails.
set -eu
prefix=$1
shift
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$(dirname "$prefix")"
log=$prefix.log
made=$prefix/.made
if ! (
    flock 9
    # The server and the services are started here writing to the log: started by the program
    # below, they would inherit its output and keep ctest waiting for the pipe to close. (Within
    # the test of `if`, errors do not end the subshell by themselves: each step says so.)
    if [ ! -f "$made" ]; then
        (
            flock 8
            wineserver -k >/dev/null 2>&1 || true
            rm -rf "$prefix"
            wineboot -i </dev/null >>"$log" 2>&1 8>&- 9>&- || exit 1
            wineserver -w 8>&- 9>&- || exit 1
        ) 8>"${TMPDIR:-/tmp}/breakeven-wine-prefixes.lock" || exit 1
        : >"$made"
    fi
    if wineserver -p60 </dev/null >>"$log" 2>&1 9>&-; then  # fails when one is running already
        wineboot </dev/null >>"$log" 2>&1 9>&- || exit 1
    fi
) 9>"$prefix.lock"; then
    echo "wine-run.sh: could not make or start the Wine prefix $prefix; its log ends:" >&2
    tail -n 40 "$log" >&2
    exit 1
fi
[ "$1" = --prepare ] && exit 0
exec wine "$@"
