#!/usr/bin/env bash
# Runs a Windows test program under Wine on a private X server with a window manager (without
# one, Wine waits for each window's activation in vain):
#   with-display.sh WINE_RUN PREFIX PROGRAM [ARG...]
set -euo pipefail
source "$(dirname "$0")/display.sh"
start_xserver --wm
start_wine "$1" "$2"
"$1" "$2" "${@:3}"
