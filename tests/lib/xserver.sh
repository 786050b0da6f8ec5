# shellcheck shell=bash
# Sourced by the tests that need an X server of their own:
#   start_xserver [--wm]  starts Xvfb (1280 x 1024, 24 bits) and exports DISPLAY for it; with
#                         --wm, openbox on it too
#   stop_xserver          ends what start_xserver started and waits for it to be gone
#   activate_window ID    has the window manager activate window ID; fails after 10 s
#   wait_for_job PID [S]  waits up to S seconds (20) for a background job; its exit status
# Xvfb picks a free display number itself and writes it to -displayfd once it accepts
# connections, so tests run in parallel never collide and a client started right after
# start_xserver can connect. If no number comes within 5 s, the script exits with 1. The
# sourcing script calls stop_xserver from its EXIT trap; it may call it earlier, to take the
# server away from a running program.
xserver_pids=()

# shellcheck disable=SC2120 # the option is for the tests that want a window manager
start_xserver() {
    local display_file number
    display_file=$(mktemp)
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$display_file" \
        >/dev/null 2>&1 &
    xserver_pids+=($!)
    for _ in $(seq 100); do
        [ -s "$display_file" ] && break
        sleep 0.05
    done
    number=$(head -n 1 "$display_file")
    rm -f "$display_file"
    [ -n "$number" ] || { echo "${0##*/}: Xvfb did not start" >&2; exit 1; }
    export DISPLAY=:$number
    if [ "${1:-}" = --wm ]; then
        openbox >/dev/null 2>&1 &
        xserver_pids+=($!)
        # Time for openbox to take the screen before the first window maps.
        sleep 0.5
    fi
}

stop_xserver() {
    local pid
    # Neither a server that is already gone nor the status of one ended by the signal may end
    # a script under set -e.
    for pid in "${xserver_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${xserver_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    xserver_pids=()
    return 0
}

# xdotool's own "windowactivate --sync" gives up at once when it reads no active window at all,
# as it may in the moment between one window losing activation and the next gaining it; a
# keystroke sent after that goes nowhere. So ask again until the window is the active one.
activate_window() {
    local window=$1
    for _ in $(seq 50); do
        xdotool windowactivate "$window" 2>/dev/null || true
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ] && return 0
        sleep 0.2
    done
    return 1
}

# A job still running after S seconds is killed and the status is 124, as timeout(1) gives, so
# that a program that missed the key meant to end it fails the test instead of stalling it.
wait_for_job() {
    local pid=$1 seconds=${2:-20}
    for _ in $(seq $((seconds * 10))); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        return 124
    fi
    wait "$pid"
}
