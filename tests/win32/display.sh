# Sourced by the tests of the Windows program: a private X server and a Wine session on it.
#   start_display [--wm]       Xvfb on a free display (and openbox on it); exports DISPLAY
#   start_wine WINE_RUN PREFIX a Wine session in PREFIX whose programs show on that display
# Wine ties its desktop to the display of the session's first program, so a test of windows
# has its prefix to itself (ctest's RESOURCE_LOCK) and starts the session anew; cleanup ends it.
display_pids=()
wine_prefix=
main_shell=$BASHPID

cleanup() {
    [ "$BASHPID" = "$main_shell" ] || return 0
    [ -n "$wine_prefix" ] && WINEPREFIX=$wine_prefix wineserver -k 2>/dev/null
    local pid
    for pid in "${display_pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    return 0
}
trap cleanup EXIT

start_display() {
    local display_file display
    display_file=$(mktemp)
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$display_file" \
        >/dev/null 2>&1 &
    display_pids+=($!)
    for _ in $(seq 100); do
        [ -s "$display_file" ] && break
        sleep 0.05
    done
    display=:$(head -n1 "$display_file")
    rm -f "$display_file"
    [ "$display" != : ] || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=$display
    if [ "${1:-}" = --wm ]; then
        openbox >/dev/null 2>&1 &
        display_pids+=($!)
        sleep 0.5
    fi
}

start_wine() {
    wine_run=$1
    wine_prefix=$2
    WINEPREFIX=$wine_prefix wineserver -k 2>/dev/null || true
    WINEPREFIX=$wine_prefix wineserver -w 2>/dev/null || true
    "$wine_run" "$wine_prefix" --prepare
}
