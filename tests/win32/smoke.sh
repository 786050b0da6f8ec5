#!/usr/bin/env bash
# Smoke test of the real Windows program under Wine, in Xvfb with a window manager:
#   smoke.sh WINE_RUN PREFIX PROGRAM PROBE STARTUP_ERROR
# The window's client area is as designed, 374 x 381, on the prefix's screen of 96 pixels per
# inch. The window manager is told of a minimise button and no maximise box. Under a Russian user
# locale it types 1000, 20, 5000 and 3000 and reads the six figures back with the separator ",";
# checks the focus at the start and the eleven tab stops in order; "abc" gives
# the error box (caption, text, stop icon, the window disabled meanwhile) and the figures stay,
# a pasted right-to-left override stays within the user's text in the box and is read and copied
# without the marks, and pastes take what the paste rule takes; a long message wraps within half the
# screen, scrolls from the keys on OK, is copied whole and closes with Esc;
# an empty input gives the fill message without an icon; the pointer resting on Label5 shows its
# hint and on Label2 none; minimising hides the window behind its taskbar button and restoring
# gives the focus back; started maximised or minimised it comes up so; closing the window ends
# the program with exit code 0. Under an English locale the figures have the separator ".".
# STARTUP_ERROR, a program whose form description is damaged, shows the "Application Error" box
# and exits with 1 once it is closed.
set -euo pipefail
wine_run=$1
prefix=$2
program=$3
probe=$4
startup_error=$5
source "$(dirname "$0")/display.sh"
for tool in Xvfb openbox xdotool xprop xclip; do
    command -v "$tool" >/dev/null || { echo "smoke: $tool is missing" >&2; exit 1; }
done

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
expect() {  # expect WHAT ACTUAL EXPECTED
    [ "$2" = "$3" ] || fail "$1: got '$2', expected '$3'"
}

# The window numbers its controls from 100 in the order the description stores them.
declare -A id=([Label2]=101 [Label5]=104 [Edit1]=111 [Edit2]=112 [Edit3]=113 [Edit4]=114
    [Button1]=115 [Edit5]=116 [Edit6]=117 [Edit7]=118 [Edit8]=119 [Edit9]=120 [Edit10]=121)

probe() { "$wine_run" "$prefix" "$probe" "$@" | tr -d '\r'; }
text_of() { probe texts | awk -v id="${id[$1]}" '$1 == id { $1 = ""; $2 = ""; sub(/^  /, ""); print }'; }
figures() {
    local name out=()
    for name in Edit5 Edit6 Edit7 Edit8 Edit9 Edit10; do out+=("$(text_of "$name")"); done
    echo "${out[*]}"
}
# The figures once they read $1, or what they read when a dozen tries have not seen it: the
# calculation's messages reach the boxes a moment after the key, later on a loaded machine.
figures_become() {
    local out
    for _ in $(seq 12); do
        out=$(figures)
        [ "$out" = "$1" ] && break
        sleep 0.5
    done
    echo "$out"
}
focus_is() { probe focus; }
# Waits (up to 20 s) until PROBE_COMMAND prints something.
wait_for() {
    local out
    for _ in $(seq 200); do
        out=$(probe "$@" 2>/dev/null) || true
        [ -n "$out" ] && { echo "$out"; return 0; }
        sleep 0.1
    done
    return 1
}

# Starts the program under the locale $1 and waits for its window; sets window and program_pid.
start_program() {
    LC_ALL=$1 LANG=$1 "$wine_run" "$prefix" "$program" &
    program_pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --limit 1 --name '^Расчет$' 2>/dev/null) ||
        { echo "smoke: the window did not appear" >&2; exit 1; }
    activate_window "$window" || { echo "smoke: the window did not take the focus" >&2; exit 1; }
    sleep 0.5
}

type_inputs() {  # from Edit1
    xdotool type --delay 20 "$1"; xdotool key Tab
    xdotool type --delay 20 "$2"; xdotool key Tab
    xdotool type --delay 20 "$3"; xdotool key Tab
    xdotool type --delay 20 "$4"; xdotool key Tab
}

# Closes the window "Расчет" with Alt+F4, as a user would.
close_window() {
    local window
    window=$(xdotool search --onlyvisible --limit 1 --name '^Расчет$' 2>/dev/null) &&
        activate_window "$window" || fail "no window \"Расчет\" to close took the focus"
    xdotool key alt+F4
}

close_program() {
    close_window
    local status=0
    wait_for_job "$program_pid" || status=$?
    expect "exit code after closing" "$status" 0
}

start_xserver --wm
start_wine "$wine_run" "$prefix"

echo "== Russian user locale"
start_program ru_RU.UTF-8

# What Wine tells the window manager of the window's title-bar buttons, from its window styles:
# minimise, no maximise. (openbox draws its maximise button all the same, but offers no
# maximising: the allowed actions below.)
motif=$(xprop -id "$window" _MOTIF_WM_HINTS | sed -n 's/^.* = //p')
IFS=', ' read -r _ functions decorations _ <<<"$motif"
# Motif functions: 8 minimise, 16 maximise; decorations: 32 minimise, 64 maximise.
if [ -z "$decorations" ] || ! ((functions & 8)) || ((functions & 16 || decorations & 64)); then
    fail "Motif hints: got '$motif', expected minimise and no maximise"
fi
actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS | sed -n 's/^.* = //p')
case "$actions" in *MAXIMIZE*) fail "the window manager offers maximising: $actions" ;; esac
case "$actions" in *MINIMIZE*) ;; *) fail "the window manager offers no minimising: $actions" ;; esac
expect "client area" "$(probe client)" "374 381"
expect "focus at the start" "$(focus_is)" "${id[Edit1]}"
order=""
for _ in $(seq 11); do
    xdotool key Tab
    order+="$(focus_is) "
done
expect "tab order" "$order" "${id[Edit2]} ${id[Edit3]} ${id[Edit4]} ${id[Button1]} ${id[Edit5]} ${id[Edit6]} ${id[Edit7]} ${id[Edit8]} ${id[Edit9]} ${id[Edit10]} ${id[Edit1]} "

type_inputs 1000 20 5000 3000
expect "focus after typing" "$(focus_is)" "${id[Button1]}"
xdotool key Return
expect "figures" "$(figures_become "20000 15000 12000 4000 8000 -0,75")" \
    "20000 15000 12000 4000 8000 -0,75"

# "abc" as the price: Shift+Tab four times back to Edit1, which selects its text.
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab
xdotool type --delay 20 abc
xdotool key Tab Tab Tab Tab space
box=$(wait_for box) || box=""
expect "error box" "$box" "breakeven
'abc' is not a valid floating point value.
icon
window disabled"
xdotool key Return
sleep 0.5
expect "box closed" "$(probe box)" ""
expect "figures kept after the error" "$(figures)" "20000 15000 12000 4000 8000 -0,75"
expect "focus back on the button" "$(focus_is)" "${id[Button1]}"

# A pasted right-to-left override (U+202E 1000, in UTF-8) reverses only the user's text, which
# the box isolates in its drawing; programs that read the box (screen readers) get the message
# as it is, without the isolation marks.
printf '\342\200\2561000' | xclip -selection clipboard -i
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab ctrl+v Tab Tab Tab Tab space
box=$(wait_for box) || box=""
expect "error box for a pasted override" "$box" "breakeven
'$(printf '\342\200\2561000')' is not a valid floating point value.
icon
window disabled"
# Ctrl+C copies the message as it is, without the isolation marks.
xdotool key ctrl+c
sleep 0.3
expect "copied message" "$(xclip -selection clipboard -o)" \
    "'$(printf '\342\200\2561000')' is not a valid floating point value."
xdotool key Return
sleep 0.5

# Pastes from the X clipboard take what the paste rule takes (the table of every backend is in
# the layer's tests): up to the first line break of any kind, a NUL kept in sight as U+FFFD.
paste_into_edit1() {  # printf format of the clipboard's text, keys; leaves the focus on Button1
    printf "$1" | xclip -selection clipboard -i
    shift
    xdotool key shift+Tab shift+Tab shift+Tab shift+Tab
    xdotool key --delay 200 "$@"
    xdotool key Tab Tab Tab Tab
    sleep 0.3
}
paste_into_edit1 '10\r00' ctrl+v
expect "pasted up to a CR" "$(text_of Edit1)" "10"
paste_into_edit1 '10\00000' shift+Insert
expect "a pasted NUL" "$(text_of Edit1)" "10$(printf '\357\277\275')00"
paste_into_edit1 '12\v34' shift+F10 Up Up Up Return  # the menu's Paste, third from its end
expect "pasted from the menu up to a VT" "$(text_of Edit1)" "12"
paste_into_edit1 '1000' ctrl+v

# A long message, 29,990 zeros and an x as the price: it wraps within half the screen and
# scrolls within it from the keys on OK; Ctrl+C copies it whole; Esc closes it.
long="$(head -c 29990 /dev/zero | tr '\0' 0)x"
printf %s "$long" >"$prefix.long-price"
probe set-text "${id[Edit1]}" "$prefix.long-price"
rm -f "$prefix.long-price"
xdotool key space
wait_for box >/dev/null || true
expect "long box" "$(probe box-layout)" "text within half the screen's width
box within the screen
text with a scroll bar
focus on OK"
expect "long box at its start" "$(probe box-line)" 0
xdotool key Next
sleep 0.2
line=$(probe box-line)
[ "${line:-0}" -gt 0 ] || fail "Page Down on OK did not scroll the long box (first line '$line')"
xdotool key End
sleep 0.2
last=$(probe box-line)
[ "${last:-0}" -gt "${line:-0}" ] || fail "End did not scroll on ('$last' after '$line')"
xdotool key Home
sleep 0.2
expect "long box back at its start" "$(probe box-line)" 0
expect "focus kept on OK while scrolling" "$(probe box-layout 2>/dev/null | tail -n 1)" "focus on OK"
xdotool key ctrl+c
sleep 0.3
copied=$(xclip -selection clipboard -o)
[ "$copied" = "'$long' is not a valid floating point value." ] ||
    fail "long message copied: ${#copied} characters, not the message's $((${#long} + 41))"
xdotool key Escape
sleep 0.5
expect "long box closed by Esc" "$(probe box)" ""
expect "focus back on the button after the long box" "$(focus_is)" "${id[Button1]}"

# An empty price: the fill message.
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab BackSpace Tab Tab Tab Tab Return
box=$(wait_for box) || box=""
expect "fill message" "$box" "breakeven
Ошибка. Заполните начальные данные
no icon
window disabled"
xdotool key Return
sleep 0.5

# Hints: the pointer resting on Label5 shows its hint; on Label2 none.
point_at() {
    read -r left top right bottom < <(probe rect "${id[$1]}")
    xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2))
}
point_at Label5
hint=$(wait_for hint) || hint=""
expect "hint of Label5" "$hint" "Не зависят от объема продаж продукта"
point_at Label2
sleep 1
expect "hint of Label2" "$(probe hint)" ""

# Minimising the window minimises the program to its button; restoring gives the focus back.
xdotool key shift+Tab shift+Tab
expect "focus before minimising" "$(focus_is)" "${id[Edit3]}"
probe minimize
sleep 1
expect "minimised" "$(probe state)" "hidden
button minimized"
probe restore
sleep 1
expect "restored" "$(probe state)" "normal
button shown"
expect "focus after restoring" "$(focus_is)" "${id[Edit3]}"

close_program

# The start-up show state the system passes: maximised, or minimised to the button until restored.
# start_shown /max|/min starts the program so and waits until its window has a state to read.
start_shown() {
    "$wine_run" "$prefix" start /wait "$1" /unix "$program" &
    program_pid=$!
    wait_for state >/dev/null || true
    sleep 1
}

start_shown /max
expect "started maximised" "$(probe state)" "maximized
button shown"
close_window
wait_for_job "$program_pid" || fail "the maximised program did not exit with 0"
start_shown /min
expect "started minimised" "$(probe state)" "hidden
button minimized"
probe restore
sleep 1
expect "restored after a minimised start" "$(probe state)" "normal
button shown"
expect "focus after a minimised start" "$(focus_is)" "${id[Edit1]}"
close_window
wait_for_job "$program_pid" || fail "the minimised program did not exit with 0"

echo "== English user locale (C)"
start_program C.UTF-8
type_inputs 1000 20 5000 3000
xdotool key Return
expect "figures" "$(figures_become "20000 15000 12000 4000 8000 -0.75")" \
    "20000 15000 12000 4000 8000 -0.75"
close_program

echo "== start-up error"
"$wine_run" "$prefix" "$startup_error" &
error_pid=$!
box=$(wait_for startup-box) || box=""
first_line=${box%%$'\n'*}
expect "start-up error box caption" "$first_line" "Application Error"
case "$box" in
    *"Exception EFormError in module $(basename "$startup_error") at "*"."*"Form description, line 2, column "*) ;;
    *) fail "start-up error box text: got '$box'" ;;
esac
case "$box" in *$'\n'icon) ;; *) fail "start-up error box without the stop icon" ;; esac
xdotool key Return
status=0
wait_for_job "$error_pid" || status=$?
expect "exit code after a start-up error" "$status" 1

[ "$failures" -eq 0 ] || { echo "smoke: $failures failure(s)" >&2; exit 1; }
echo "smoke: all checks passed"
