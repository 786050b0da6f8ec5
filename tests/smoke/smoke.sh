#!/usr/bin/env bash
# Smoke test of the real program in a real X server (Xvfb, no window manager, then openbox):
#   smoke.sh [--dpi PIXELS_PER_INCH] BINARY CLOSE_WINDOW [SCREENSHOT]
# Under ru_RU.UTF-8 (separator ",") and C (separator ".") it starts BINARY and checks that the
# window "Расчет" maps its client area at 221,168, as designed (374 x 381) on a screen of the
# design's 96 pixels per inch, with the program's icon and the window class that the desktop
# entry names. --dpi gives the program's screen another density (QT_FONT_DPI), for which Qt
# scales the window. It types two calculations with the keyboard (the
# second pressed with the mouse), reads the six figures back through the clipboard (Tab into each
# output box, Ctrl+A, Ctrl+C), checks that a text that is no number brings up the error box
# captioned with the title, closes the window with WM_DELETE_WINDOW (the CLOSE_WINDOW helper) and
# expects exit code 0. SCREENSHOT, when given, receives the window after the first calculation
# under ru_RU.UTF-8, with the focus on the button.
# What the window manager is told of both windows is read too: each is of a fixed size; the window
# is a normal one with a minimise button and no maximise box, the error box a dialog over it with
# the close button only. Last, under openbox, the actions the window manager then offers.
set -euo pipefail
source "$(dirname "$0")/../lib/xserver.sh"

dpi=96
if [ "${1:-}" = --dpi ]; then
    dpi=$2
    shift 2
fi
binary=$1
close_window=$2
screenshot=${3:-}
for tool in Xvfb openbox xdotool xwininfo xprop xclip xdpyinfo import; do
    command -v "$tool" >/dev/null || { echo "smoke: $tool is missing" >&2; exit 1; }
done

locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$' || { echo "smoke: the locale ru_RU.UTF-8 is missing" >&2; exit 1; }
# The tools compare UTF-8 window names and print them: they need a UTF-8 locale whatever the
# caller's environment (the program gets its own locale for each run).
export LC_ALL=C.UTF-8

desktop_class=$(sed -n 's/^StartupWMClass=//p' "$(dirname "$0")/../../packaging/breakeven.desktop")

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

app_pid=
clip_pid=
main_shell=$BASHPID
cleanup() {
    # Command substitutions are subshells that would run this trap too.
    [ "$BASHPID" = "$main_shell" ] || return 0
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$clip_pid" ] && kill "$clip_pid" 2>/dev/null
    stop_xserver
    wait 2>/dev/null
    return 0
}
trap cleanup EXIT

start_xserver
xdpyinfo >/dev/null 2>&1 || { echo "smoke: Xvfb on $DISPLAY does not answer" >&2; exit 1; }

# Waits (up to 10 s) for a visible top-level window of the program titled $1 and prints its id.
# The title is taken from _NET_WM_NAME: under the C locale Qt writes WM_NAME, which xdotool
# matches names against, as Latin-1 bytes of the UTF-8 text.
wait_window() {
    local title=$1 id
    for _ in $(seq 200); do
        for id in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null || true); do
            if [ "$(xprop -id "$id" _NET_WM_NAME 2>/dev/null)" = "_NET_WM_NAME(UTF8_STRING) = \"$title\"" ]; then
                echo "$id"
                return
            fi
        done
        sleep 0.05
    done
}

# Copies the text of the focused box to the clipboard and prints it. The clipboard first gets a
# marker of ours, so a copy that never happens is not mistaken for the previous box's text.
copy_focused_box() {
    local marker="smoke-marker-$RANDOM" text
    printf '%s' "$marker" | xclip -quiet -selection clipboard -i &>/dev/null &
    clip_pid=$!
    sleep 0.05
    xdotool key ctrl+a ctrl+c
    for _ in $(seq 100); do
        text=$(xclip -selection clipboard -o 2>/dev/null || true)
        [ "$text" != "$marker" ] && break
        sleep 0.02
    done
    # xclip serves the marker until another client takes the clipboard; when none did, stop it.
    kill "$clip_pid" 2>/dev/null || true
    wait "$clip_pid" 2>/dev/null || true
    clip_pid=
    printf '%s' "$text"
}

# Types the four inputs, from a state where the focus is in Edit1; leaves the focus on Button1.
type_inputs() {
    local text
    for text in "$@"; do
        xdotool type --delay 5 "$text"
        xdotool key Tab
    done
}

# Reads the six output boxes, from a state where the focus is on Button1; leaves the focus in
# Edit10.
read_outputs() {
    local i texts=()
    for i in 1 2 3 4 5 6; do
        xdotool key Tab
        texts+=("$(copy_focused_box)")
    done
    local IFS='|'
    printf '%s' "${texts[*]}"
}

check_window() {
    local window=$1 info x y width height
    info=$(xwininfo -id "$window")
    x=$(awk '/Absolute upper-left X:/ {print $NF}' <<<"$info")
    y=$(awk '/Absolute upper-left Y:/ {print $NF}' <<<"$info")
    width=$(awk '/^ *Width:/ {print $NF}' <<<"$info")
    height=$(awk '/^ *Height:/ {print $NF}' <<<"$info")
    if [ "$dpi" = 96 ]; then
        [ "$x,$y ${width}x$height" = "221,168 374x381" ] ||
            fail "$locale: window at $x,$y size ${width}x$height, expected 221,168 374x381"
    elif ((x < 220 || x > 222 || y < 167 || y > 169)); then
        # Qt scales the window by the density's ratio and places it in the scaled pixels: at
        # 192 dpi 221 is out of its reach, the nearest 220 or 222.
        fail "$locale: window at $x,$y, expected 221,168 or a pixel from it"
    fi

    # The icon a taskbar shows, and the class by which it finds the desktop entry.
    xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (32 x 32)' ||
        fail "$locale: the window carries no 32 x 32 icon"
    local class
    class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
    [ "$class" = "$desktop_class" ] ||
        fail "$locale: window class \"$class\", the desktop entry expects \"$desktop_class\""
}

# The hints a window gives the window manager: its type, the buttons its Motif hints ask for, a
# fixed size.   check_hints WHAT WINDOW TYPE MINIMISE(yes|no)
check_hints() {
    local what="$locale: $1" window=$2 type=$3 minimise=$4 motif functions decorations hints
    xprop -id "$window" _NET_WM_WINDOW_TYPE | grep -q "= _NET_WM_WINDOW_TYPE_$type" ||
        fail "$what is not a window of the type $type"
    motif=$(xprop -id "$window" _MOTIF_WM_HINTS | sed -n 's/^.* = //p')
    IFS=', ' read -r _ functions decorations _ <<<"$motif"
    if [ -z "$decorations" ]; then
        fail "$what has no Motif hints"
        return
    fi
    # Motif functions: 8 minimise, 16 maximise, 32 close; decorations: 32 minimise, 64 maximise.
    ((functions & 32)) || fail "$what cannot be closed ($motif)"
    if ((functions & 16 || decorations & 64)); then fail "$what can be maximised ($motif)"; fi
    local minimisable=no
    if ((functions & 8 || decorations & 32)); then minimisable=yes; fi
    [ "$minimisable" = "$minimise" ] || fail "$what: a minimise button $minimisable ($motif)"
    hints=$(xprop -id "$window" WM_NORMAL_HINTS)
    local smallest largest
    smallest=$(sed -n 's/^.*minimum size: //p' <<<"$hints")
    largest=$(sed -n 's/^.*maximum size: //p' <<<"$hints")
    if [ -z "$smallest" ] || [ "$smallest" != "$largest" ]; then
        fail "$what is not of a fixed size (from $smallest to $largest)"
    fi
}

# Closes the window as a window manager does and expects the program to end with 0.
close_and_expect_zero() {
    local window=$1 status
    "$close_window" "$window" || fail "$locale: could not ask the window to close"
    for _ in $(seq 200); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$app_pid" 2>/dev/null; then
        fail "$locale: the program was still running 10 s after its window was closed"
        kill "$app_pid"
    fi
    status=0
    wait "$app_pid" || status=$?
    app_pid=
    [ "$status" -eq 0 ] || fail "$locale: exit code $status after closing the window"
}

# Starts the program under $locale and sets $app_pid and $window (empty when no window came).
start_program() {
    # The real X server, whatever platform the calling environment chose for Qt.
    env -u QT_QPA_PLATFORM LC_ALL="$locale" QT_FONT_DPI="$dpi" "$binary" &
    app_pid=$!
    window=$(wait_window Расчет)
    [ -n "$window" ] || fail "$locale: no window \"Расчет\" appeared"
}

run() {
    local locale=$1 separator=$2 window box owner figures
    start_program
    [ -n "$window" ] || return 0
    check_window "$window"
    check_hints "the window" "$window" NORMAL yes
    xdotool windowfocus --sync "$window"
    # Keep the pointer off the hinted labels, so that no hint covers a box.
    xdotool mousemove --window "$window" 300 10

    type_inputs 1000 20 5000 3000
    xdotool key space
    figures=$(read_outputs)
    [ "$figures" = "20000|15000|12000|4000|8000|-0${separator}75" ] ||
        fail "$locale: first calculation shows $figures"
    if [ -n "$screenshot" ] && [ "$locale" = ru_RU.UTF-8 ]; then
        # Back to the button (Shift+Tab through the results), so no box shows a selection.
        xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
        sleep 0.2
        import -window "$window" -strip -define png:exclude-chunks=date,time "$screenshot"
        xdotool key Tab Tab Tab Tab Tab Tab
    fi

    # Tab from Edit10 wraps to Edit1 and selects its text, so typing replaces it. A fractional
    # price checks that the locale's separator is the one read.
    xdotool key Tab
    type_inputs "2500${separator}5" 12 7000 12000
    # The button's middle, where the layout puts it on this density.
    xdotool mousemove --window "$window" $((180 * dpi / 96)) $((160 * dpi / 96)) click 1
    figures=$(read_outputs)
    [ "$figures" = "30006|23006|11006|15651${separator}221420499|19000|-2${separator}66696299588843" ] ||
        fail "$locale: second calculation shows $figures"

    # A text that is no number: the error box, captioned with the title, over the same window.
    xdotool key Tab
    type_inputs abc
    xdotool key Tab Tab Tab space
    box=$(wait_window breakeven)
    if [ -z "$box" ]; then
        fail "$locale: no error box \"breakeven\" appeared for the text abc"
    else
        check_hints "the error box" "$box" DIALOG no
        # Whatever the window manager does to the box (minimise it), it does to the window too.
        owner=$(xprop -id "$box" WM_TRANSIENT_FOR | sed -n 's/^.*window id # //p')
        [ "$owner" = "$(printf '0x%x' "$window")" ] ||
            fail "$locale: the error box belongs to \"$owner\", not to the window"
        xdotool windowfocus --sync "$box" key Return
        for _ in $(seq 100); do
            xwininfo -id "$box" 2>/dev/null | grep -q IsViewable || break
            sleep 0.05
        done
        xwininfo -id "$box" 2>/dev/null | grep -q IsViewable && fail "$locale: Return left the error box open"
    fi

    close_and_expect_zero "$window"
}

# The actions the window manager offers for a window, against those it must offer and those it
# must not.   check_actions WHAT WINDOW OFFERED NOT_OFFERED
check_actions() {
    local what="$locale: $1" window=$2 actions action
    for _ in $(seq 40); do
        actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | sed -n 's/^.* = //p')
        [ -n "$actions" ] && break
        sleep 0.05
    done
    for action in $3; do
        [[ ", $actions," == *", _NET_WM_ACTION_$action,"* ]] || fail "$what: no $action in $actions"
    done
    for action in $4; do
        if [[ ", $actions," == *", _NET_WM_ACTION_$action,"* ]]; then
            fail "$what: $action in $actions"
        fi
    done
}

# Under openbox: the window may be minimised, closed and moved, never maximised or resized; the
# error box may be closed and moved, not maximised or resized. (No hint takes minimising from a
# dialog under openbox; as the box belongs to the window, minimising it minimises both.)
run_under_window_manager() {
    local locale=C.UTF-8 window box
    start_program
    [ -n "$window" ] || return 0
    check_actions "the window" "$window" "MINIMIZE CLOSE MOVE" "MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE"
    activate_window "$window" || fail "$locale: the window never became active under openbox"
    type_inputs abc 1 1 1
    xdotool key space
    box=$(wait_window breakeven)
    if [ -z "$box" ]; then
        fail "$locale: no error box under openbox"
    else
        check_actions "the error box" "$box" "CLOSE MOVE" "MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE"
        activate_window "$box" && xdotool key Return
    fi
    close_and_expect_zero "$window"
}

run ru_RU.UTF-8 ,
run C .
stop_xserver
start_xserver --wm
run_under_window_manager
if [ "$failures" -ne 0 ]; then
    echo "smoke: $failures check(s) failed" >&2
    exit 1
fi
echo "smoke: all checks passed"
