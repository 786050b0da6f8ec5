# Sourced by the tests of the Windows program: a private X server and a Wine session on it.
#   start_xserver [--wm]       Xvfb on a free display (and openbox on it); see ../lib/xserver.sh
#   start_wine WINE_RUN PREFIX a Wine session in PREFIX whose programs show on that display
# Wine ties its desktop to the display of the session's first program, so a test of windows
# has its prefix to itself (ctest's RESOURCE_LOCK) and starts the session anew; cleanup ends it.
source "$(dirname "${BASH_SOURCE[0]}")/../lib/xserver.sh"
wine_prefix=
main_shell=$BASHPID

cleanup() {
    [ "$BASHPID" = "$main_shell" ] || return 0
    [ -n "$wine_prefix" ] && WINEPREFIX=$wine_prefix wineserver -k 2>/dev/null
    stop_xserver
    wait 2>/dev/null
    return 0
}
trap cleanup EXIT

start_wine() {
    wine_run=$1
    wine_prefix=$2
    WINEPREFIX=$wine_prefix wineserver -k 2>/dev/null || true
    WINEPREFIX=$wine_prefix wineserver -w 2>/dev/null || true
    "$wine_run" "$wine_prefix" --prepare
}
