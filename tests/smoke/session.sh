#!/usr/bin/env bash
# The two ends of the program's session with the window system, on the real binary:
#   session.sh BINARY QT_PLUGIN_DIR
# - With no display to open (DISPLAY unset, a DISPLAY nobody answers, Wayland without a
#   compositor) it prints one line on stderr saying why and exits with 1, not Qt's abort.
# - In a real X server (Xvfb): SIGTERM, SIGHUP and SIGINT end it with 0, also while a modal box
#   is open; a signal ignored when it started stays ignored; the X server going away under it
#   ends it with 0 too.
set -uo pipefail
source "$(dirname "$0")/../lib/xserver.sh"

binary=$1
qt_plugins=$2
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "session: $tool is missing" >&2; exit 1; }
done
export LC_ALL=C.UTF-8
program=$(basename "$binary")

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

app_pid=
scratch=$(mktemp -d)
cleanup() {
    [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null
    stop_xserver
    wait 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

# Waits (up to 10 s) until the program shows at least $1 visible windows.
wait_windows() {
    local count=$1 _
    for _ in $(seq 200); do
        [ "$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l)" -ge "$count" ] &&
            return 0
        sleep 0.05
    done
    return 1
}

# Waits (up to 10 s) for the program to end and sets status to its exit code ("running" if it
# did not end).
wait_exit() {
    local _
    for _ in $(seq 200); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.05
    done
    status=0
    if kill -0 "$app_pid" 2>/dev/null; then
        kill -KILL "$app_pid"
        status=running
    fi
    local code=0
    wait "$app_pid" || code=$?
    [ "$status" = running ] || status=$code
    app_pid=
}

# No display to open: exit code 1 and one line on stderr naming the program and the reason, which
# matches the extended regular expression $2.
no_display() {
    local case=$1 reason=$2 status lines
    shift 2
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$@" "$binary" \
        >"$scratch/out" 2>"$scratch/err" </dev/null || status=$?
    [ "$status" -eq 1 ] || fail "$case: exit code $status, expected 1"
    lines=$(wc -l <"$scratch/err")
    [ "$lines" -eq 1 ] || fail "$case: $lines lines on stderr, expected 1: $(cat "$scratch/err")"
    grep -Eq "^$program: cannot open a window: ($reason)\$" "$scratch/err" ||
        fail "$case: stderr says \"$(cat "$scratch/err")\""
    [ -s "$scratch/out" ] && fail "$case: wrote to stdout: $(cat "$scratch/out")"
}

no_display "DISPLAY unset" 'no X display is set \(DISPLAY is empty\)'
start_xserver
dead_display=$DISPLAY
stop_xserver
no_display "DISPLAY $dead_display with no server" "the X display \"$dead_display\" does not answer" \
    DISPLAY="$dead_display"
mkdir -m 700 "$scratch/runtime"
# Where Qt's Wayland plugin is not installed, that is the reason given.
if compgen -G "$qt_plugins/platforms/libqwayland-*.so" >/dev/null; then
    wayland_reason='no Wayland compositor answers at "wayland-0"'
else
    wayland_reason='Qt.s platform plugin "wayland" is not installed'
fi
no_display "Wayland without a compositor" "$wayland_reason" \
    QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$scratch/runtime"

start_xserver
# Job control, so that the program does not inherit SIGINT ignored as a background command would.
set -m
for signal in TERM HUP INT; do
    env -u QT_QPA_PLATFORM "$binary" 2>/dev/null &
    app_pid=$!
    if ! wait_windows 1; then
        fail "SIG$signal: no window appeared"
        kill -KILL "$app_pid"
        app_pid=
        continue
    fi
    if [ "$signal" = TERM ]; then
        # All four inputs empty: the button brings up the fill message, a modal box.
        xdotool key --delay 20 Tab Tab Tab Tab space
        wait_windows 2 || fail "SIGTERM: the fill message did not appear"
    fi
    kill -"$signal" "$app_pid"
    wait_exit
    [ "$status" = 0 ] || fail "SIG$signal: exit code $status, expected 0"
done

# Started under nohup (SIGHUP ignored), it keeps running when the terminal goes.
(trap '' HUP && exec env -u QT_QPA_PLATFORM "$binary" 2>/dev/null) &
app_pid=$!
if wait_windows 1; then
    kill -HUP "$app_pid"
    sleep 0.5
    kill -0 "$app_pid" 2>/dev/null || fail "SIGHUP ignored at start: the program ended"
    kill -TERM "$app_pid" 2>/dev/null
    wait_exit
    [ "$status" = 0 ] || fail "SIGTERM after an ignored SIGHUP: exit code $status, expected 0"
else
    fail "SIGHUP ignored at start: no window appeared"
fi

env -u QT_QPA_PLATFORM "$binary" 2>/dev/null &
app_pid=$!
if wait_windows 1; then
    stop_xserver
    wait_exit
    [ "$status" = 0 ] || fail "X server gone: exit code $status, expected 0"
else
    fail "X server gone: no window appeared"
fi
set +m

if [ "$failures" -ne 0 ]; then
    echo "session: $failures check(s) failed" >&2
    exit 1
fi
echo "session: all checks passed"
