#!/usr/bin/env bash
# Makes a Wine prefix whose screen has the given density, as the Display settings of Windows set
# it (the LogPixels value Wine reads at each program's start):
#   set-density.sh WINE_RUN PREFIX PIXELS_PER_INCH
set -euo pipefail
"$1" "$2" --prepare
"$1" "$2" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$3" /f >/dev/null
