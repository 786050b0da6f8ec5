#!/bin/sh
# Runs a Windows program under Wine in the given prefix: wine-run.sh PREFIX PROGRAM [ARG...];
# wine-run.sh PREFIX --prepare only makes the prefix and starts the server.
# The prefix is made on first use (wineboot takes 10-20 s once; a lock keeps parallel tests from
# making it twice). A wineserver and Wine's own services are kept alive between runs, since
# starting them costs more than the test they serve. No Mono or Gecko dialog, no debug output.
set -eu
prefix=$1
shift
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$(dirname "$prefix")"
(
    flock 9
    # The server and the services are started here with nowhere to write: started by the program
    # below, they would inherit its output and keep ctest waiting for the pipe to close.
    if [ ! -f "$prefix/system.reg" ]; then
        wineboot -i </dev/null >/dev/null 2>&1 9>&-
        wineserver -w 9>&-
    fi
    if wineserver -p60 </dev/null >/dev/null 2>&1 9>&-; then  # fails when one is running already
        wineboot </dev/null >/dev/null 2>&1 9>&-
    fi
) 9>"$prefix.lock"
[ "$1" = --prepare ] && exit 0
exec wine "$@"
