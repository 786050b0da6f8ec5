#!/usr/bin/env bash
# The real program as a screen reader meets it over AT-SPI, in Xvfb with openbox, on the session
# bus that dbus-run-session gives this script:
#   dbus-run-session -- atspi.sh BINARY
# atspi_check.py reads the window (a frame named by its caption, minimised too) and the error box
# brought up through AT-SPI itself (its text as the user's message, without isolation marks).
set -euo pipefail
source "$(dirname "$0")/../lib/xserver.sh"
binary=$1
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "atspi.sh: no session bus" >&2; exit 1; }
for tool in Xvfb openbox xdotool /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
    command -v "$tool" >/dev/null || { echo "atspi.sh: $tool is missing" >&2; exit 1; }
done

launcher_pid= app_pid=
finish() {
    [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null || true
    [ -z "$launcher_pid" ] || kill "$launcher_pid" 2>/dev/null || true
    stop_xserver
}
trap finish EXIT
start_xserver --wm

/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher_pid=$!
# Qt's bridge speaks AT-SPI whether or not a reader has asked for it.
LC_ALL=ru_RU.UTF-8 QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$binary" &
app_pid=$!
export LC_ALL=C.UTF-8
/usr/bin/python3 "$(dirname "$0")/atspi_check.py" "$(basename "$binary")"
