#!/usr/bin/env bash
# The Windows downloads as a user gets them, under Wine in Xvfb with a window manager:
#   install_test.sh ZIP SETUP VERSION WINE_RUN PROBE STARTUP_ERROR
# The .zip holds the program, its licence and README under one folder; the program passes
# pe_check.sh and, run from the unzipped folder, the smoke test of the Windows program
# (tests/win32/smoke.sh, given the last three arguments). In a fresh Wine prefix the installer
# runs silently (/S) and adds exactly the installation folder in the 32-bit Program Files and the
# Start-menu folder with the shortcut, and the Apps & features entry with version, publisher and
# uninstaller. The program shows its window when started through that shortcut and passes the
# smoke test where it was installed. Run again with Russian settings, the installer asks in
# Russian whether to replace the installed copy, shows the program's name and version as its
# branding line and, cancelled after the answer «Да», leaves that copy as it was; run silently,
# it replaces the copy, with the uninstaller's shortcut now named in Russian. The uninstaller named
# by the entry, run silently, leaves the prefix's files and registry as they were before the
# install, but for a file of the user's in the installation folder.
set -euo pipefail
source "$(dirname "$0")/../lib/xserver.sh"
zip=$(realpath "$1")
setup=$(realpath "$2")
version=$3
wine_run=$(realpath "$4")
probe=$(realpath "$5")
startup_error=$(realpath "$6")
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb openbox xdotool wine wineboot wineserver cmake strings; do
    command -v "$tool" >/dev/null || { echo "install_test: $tool is missing" >&2; exit 1; }
done
export LC_ALL=C.UTF-8

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

work=$(mktemp -d "${TMPDIR:-/tmp}/installer-wine.XXXXXX")
main_shell=$BASHPID
cleanup() {
    [ "$BASHPID" = "$main_shell" ] || return 0
    WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
    stop_xserver
    wait 2>/dev/null
    rm -rf "$work"
    return 0
}
trap cleanup EXIT

echo "== the .zip"
top=breakeven-$version-win32
listing=$(cmake -E tar tf "$zip" | LC_ALL=C sort | tr '\n' ' ')
expected="$top/LICENSE.txt $top/README.txt $top/breakeven.exe "
[ "$listing" = "$expected" ] || fail "the .zip holds \"$listing\", not \"$expected\""
(cd "$work" && cmake -E tar xf "$zip")
bash "$here/pe_check.sh" "$work/$top/breakeven.exe" "$version" || fail "pe_check of the zipped program"

echo "== display and Wine prefix"
start_xserver --wm
# No Mono or Gecko dialog, and no menu entries on the host for the shortcuts.
export WINEPREFIX=$work/prefix WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
timeout 300 wineboot -i >/dev/null 2>&1 && timeout 120 wineserver -w ||
    { echo "install_test: the Wine prefix could not be made" >&2; exit 1; }

# Waits for every program of the prefix to end; one still running after two minutes is reported
# and ended, so that the checks that follow still run.
wait_for_wine() {
    timeout 120 wineserver -w && return 0
    fail "$1: Wine's programs were still running after 120 s"
    wineserver -k 2>/dev/null || true
}

# Starts a program with wine, waits for its window "Расчет" and closes it with Alt+F4 as a user
# would.
run_and_close() {
    local what=$1 pid window
    shift
    timeout 120 wine "$@" &
    pid=$!
    if window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Расчет$' | head -n 1) &&
        activate_window "$window"; then
        xdotool key --clearmodifiers alt+F4
    else
        fail "$what: no window \"Расчет\" appeared and took the focus"
        wineserver -k 2>/dev/null || true
    fi
    wait_for_job "$pid" 120 || true
    wait_for_wine "$what"
}

# The smoke test of the Windows program: it starts a Wine session of its own on a display of its
# own, under Russian and English locales. Wine keeps what it derives from the locale (the user's
# regional settings, the fonts for its code page) in the registry; a start under this test's
# locale puts the settings back, and the fonts stay as the first run registered them.
smoke_test() {
    bash "$here/../win32/smoke.sh" "$wine_run" "$WINEPREFIX" "$2" "$probe" "$startup_error" ||
        fail "the smoke test of $1"
    timeout 120 wine cmd /c exit || fail "wine cmd /c exit after the smoke test of $1"
    wait_for_wine "the smoke test of $1"
}

program_files="$WINEPREFIX/drive_c/Program Files (x86)"
start_menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
[ -d "$program_files" ] || { echo "install_test: the prefix has no 32-bit Program Files" >&2; exit 1; }

# The prefix's state: every path under drive_c, and the registry files without the time stamps
# Wine writes for every key. wineserver -w has written the registry out when it returns.
snapshot() {
    (cd "$WINEPREFIX" && find drive_c | LC_ALL=C sort) >"$work/$1.files"
    local hive
    for hive in system user userdef; do
        grep -v '^#time=' "$WINEPREFIX/$hive.reg" | sed -E 's/^(\[.*\]) [0-9]+$/\1/' \
            >"$work/$1.$hive.reg"
    done
}

# The portable program runs from the unzipped folder. Run before the snapshot, its smoke test
# also leaves the registry as Wine makes it for the programs and locales that follow.
echo "== the zipped program"
smoke_test "the zipped program" "$work/$top/breakeven.exe"
snapshot before

echo "== silent install"
status=0
timeout 120 wine "$setup" /S || status=$?
wait_for_wine "the installer"
[ "$status" -eq 0 ] || fail "the installer exited with $status"
(cd "$WINEPREFIX" && find drive_c | LC_ALL=C sort) >"$work/installed.files"
added=$(comm -13 "$work/before.files" "$work/installed.files")
removed=$(comm -23 "$work/before.files" "$work/installed.files")
expected_added=$(LC_ALL=C sort <<EOT
drive_c/Program Files (x86)/breakeven
drive_c/Program Files (x86)/breakeven/LICENSE.txt
drive_c/Program Files (x86)/breakeven/README.txt
drive_c/Program Files (x86)/breakeven/Uninstall.exe
drive_c/Program Files (x86)/breakeven/breakeven.exe
drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/breakeven
drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/breakeven/Uninstall breakeven.lnk
drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/breakeven/breakeven.lnk
EOT
)
[ "$added" = "$expected_added" ] || fail "the install added:
$added
instead of:
$expected_added"
[ -z "$removed" ] || fail "the install removed: $removed"
cmp -s "$work/$top/breakeven.exe" "$program_files/breakeven/breakeven.exe" ||
    fail "the installed program differs from the zipped one"

shortcut="$start_menu/breakeven/breakeven.lnk"
target='C:\Program Files (x86)\breakeven\breakeven.exe'
shortcut_texts=$(strings "$shortcut" 2>/dev/null || true)
grep -qxF "$target" <<<"$shortcut_texts" || fail "the shortcut breakeven.lnk does not start $target"

# A 32-bit installer writes the 32-bit view of the registry, where Apps & features looks for
# 32-bit programs.
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\breakeven'
entry=$(wine reg query "$uninstall_key" /reg:32 2>/dev/null | tr -d '\r') || true
value() { sed -nE "s/^ +$1 +REG_SZ +//p" <<<"$entry"; }
for pair in "DisplayName=breakeven" "DisplayVersion=$version" \
    "Publisher=The breakeven developers" "DisplayIcon=$target" \
    "UninstallString=\"C:\\Program Files (x86)\\breakeven\\Uninstall.exe\""; do
    name=${pair%%=*}
    [ "$(value "$name")" = "${pair#*=}" ] ||
        fail "the Apps & features entry has $name \"$(value "$name")\", not \"${pair#*=}\""
done
# The size Apps & features shows, in KiB: at least what the installer copied, at most that and
# the uninstaller it wrote.
kib() { echo $((($(stat -c %s "$program_files/breakeven/$1") + 1023) / 1024)); }
copied=$(($(kib breakeven.exe) + $(kib LICENSE.txt) + $(kib README.txt)))
estimated=$(sed -nE 's/^ +EstimatedSize +REG_DWORD +//p' <<<"$entry")
if [ -z "$estimated" ]; then
    fail "the Apps & features entry has no EstimatedSize"
elif ((estimated < copied || estimated > copied + $(kib Uninstall.exe))); then
    fail "the Apps & features entry has EstimatedSize $((estimated)) KiB, the files $copied KiB"
fi

echo "== the installed program"
# Started as the Start menu starts it, through the shortcut (whose start passes on no exit code),
# then put through the smoke test.
run_and_close "the program started through its shortcut" start /unix "$shortcut"
smoke_test "the installed program" "$program_files/breakeven/breakeven.exe"

echo "== silent uninstall"
# A file of the user's in the installation folder is not the uninstaller's to remove.
users_file="$program_files/breakeven/notes.txt"
echo "the user's own" >"$users_file"
uninstaller=$(value UninstallString | tr -d '"')
status=0
timeout 120 wine "$uninstaller" /S || status=$?
# The uninstaller runs from a copy of itself in the temporary folder and returns at once.
wait_for_wine "the uninstaller"
[ "$status" -eq 0 ] || fail "the uninstaller exited with $status"
if [ -f "$users_file" ]; then
    rm "$users_file"
    rmdir "$program_files/breakeven" 2>/dev/null || true  # what is still in it is reported below
else
    fail "the uninstall removed the user's file in the installation folder"
fi
snapshot after

# That copy cannot delete itself; it leaves itself and its folder to be deleted when Windows next
# starts. Anything else that differs is left behind by the installation.
pending=$(grep '^"PendingFileRenameOperations"=' "$work/after.system.reg" || true)
while IFS= read -r path; do
    [ -n "$path" ] || continue
    windows_path='C:\\'$(sed 's|^drive_c/||; s|/|\\\\|g' <<<"$path")
    if [[ $path == drive_c/users/*/Temp/* && $pending == *"$windows_path\\0"* ]]; then
        continue
    fi
    fail "left behind: $path"
done < <(comm -13 "$work/before.files" "$work/after.files")
removed=$(comm -23 "$work/before.files" "$work/after.files")
[ -z "$removed" ] || fail "the uninstall removed what it had not installed: $removed"

# Wine stamps the display driver's start in DriverDateData on every start of a program.
for hive in system user userdef; do
    changes=$(diff "$work/before.$hive.reg" "$work/after.$hive.reg" |
        grep -E '^[<>]' | grep -vE '^[<>] "(DriverDateData|PendingFileRenameOperations)"=' || true)
    [ -z "$changes" ] || fail "the registry ($hive.reg) differs after the uninstall:
$changes"
done

echo "== in Russian: install, a reinstall cancelled, a silent reinstall"
# Wine rewrites the regional settings and fonts when the locale changes, so what follows is
# compared with states taken under the Russian one.
export LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8
status=0
timeout 120 wine "$setup" /S || status=$?
wait_for_wine "the installer in Russian"
[ "$status" -eq 0 ] || fail "the installer in Russian exited with $status"
snapshot installed
added=$(LC_ALL=C comm -13 "$work/after.files" "$work/installed.files")
expected_added=$(sed 's|/Uninstall breakeven\.lnk$|/Удалить breakeven.lnk|' <<<"$expected_added" |
    LC_ALL=C sort)
[ "$added" = "$expected_added" ] || fail "the install in Russian added:
$added
instead of:
$expected_added"
# The texts of the installer's open dialog windows, once they hold the line wanted (grep -E);
# fails after 30 s.
dialogs_with() {
    local texts
    for _ in $(seq 60); do
        texts=$(wine "$probe" dialogs 2>/dev/null | tr -d '\r') || true
        grep -qE "$1" <<<"$texts" && { printf '%s\n' "$texts"; return 0; }
        sleep 0.5
    done
    printf '%s\n' "$texts"
    return 1
}
# Presses a key in the installer's active window, its page or its message box; when none of its
# windows is active, the installer's window is activated first.
press() {
    local name window
    name=$(xdotool getactivewindow getwindowname 2>/dev/null) || true
    if [[ $name != *breakeven* ]]; then
        window=$(xdotool search --onlyvisible --name 'breakeven' | head -n 1) &&
            activate_window "$window" || fail "no window of the installer to press $1 in"
    fi
    xdotool key --clearmodifiers "$1"
}
# Waits for the dialog with the line wanted (grep -E), leaves its texts in $texts, then presses
# the key; fails with what was open instead.
step() {
    texts=$(dialogs_with "$1") || { fail "no $2 appeared; open were:
$texts"; return 1; }
    press "$3"
}

timeout 120 wine "$setup" &
setup_pid=$!
question='^breakeven [0-9.]+ установлен в папке C:\\Program Files \(x86\)\\breakeven\.$'
if step "$question" "question over the installed copy" Return &&  # «Да»
    { grep -qF "Заменить его на breakeven $version?" <<<"$texts" ||
        fail "the question over the installed copy is not the Russian one: $texts"; } &&
    step '^Вас приветствует' "welcome page" Return &&
    step '^Лицензионное соглашение$' "licence page" Escape; then
    # The licence page's foot carries the branding line.
    grep -qxF "breakeven $version" <<<"$texts" ||
        fail "the licence page has no branding line \"breakeven $version\""
    ! grep -qi 'nullsoft' <<<"$texts" || fail "the licence page names the installer's maker"
    grep -qxF 'MIT License' <<<"$texts" || fail "the licence page does not show the licence text"
    step '^Вы действительно хотите отменить установку' "question whether to cancel" Return
fi
status=0
wait_for_job "$setup_pid" 60 || status=$?
[ "$status" -ne 124 ] || fail "the cancelled installer did not end"
wait_for_wine "the cancelled installer"
snapshot cancelled
for listing in files system.reg user.reg userdef.reg; do
    changes=$(diff "$work/installed.$listing" "$work/cancelled.$listing" | grep -E '^[<>]' |
        grep -vE '^[<>] "DriverDateData"=' || true)
    [ -z "$changes" ] || fail "the cancelled reinstall changed the installation ($listing):
$changes"
done

status=0
timeout 120 wine "$setup" /S || status=$?
wait_for_wine "the silent reinstall"
[ "$status" -eq 0 ] || fail "the silent reinstall exited with $status"
snapshot reinstalled
for listing in files system.reg; do
    changes=$(diff "$work/installed.$listing" "$work/reinstalled.$listing" | grep -E '^[<>]' |
        grep -vE '^[<>] "DriverDateData"=' || true)
    [ -z "$changes" ] || fail "the silent reinstall did not leave the installation as it was ($listing):
$changes"
done

if [ "$failures" -ne 0 ]; then
    echo "install_test: $failures check(s) failed" >&2
    exit 1
fi
echo "install_test: passed"
