#!/usr/bin/env bash
# breakeven --help and --version answer on standard output and exit with 0 without a display:
# no X server, no Wayland, and a Qt platform that would fail to connect.
#   options.sh PROGRAM VERSION
set -uo pipefail
program=$1 version=$2
status=0
fail() { echo "options.sh: $*" >&2; status=1; }

run() {
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" "$@" 2>"$errors"
}
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

out=$(run --version); code=$?
[ "$code" -eq 0 ] || fail "--version exited with $code"
[ "$out" = "breakeven $version" ] || fail "--version printed '$out'"
[ ! -s "$errors" ] || fail "--version wrote to standard error: $(cat "$errors")"

out=$(run --help); code=$?
[ "$code" -eq 0 ] || fail "--help exited with $code"
[[ "$out" == "Usage: breakeven "* ]] || fail "--help printed '$out'"
grep -q -- "--version" <<<"$out" || fail "--help does not mention --version"
[ ! -s "$errors" ] || fail "--help wrote to standard error: $(cat "$errors")"

# Qt's own options before it, and the first of the two wins.
out=$(run -platform xcb --version --help); code=$?
[ "$code" -eq 0 ] && [ "$out" = "breakeven $version" ] || fail "after a Qt option: '$out' ($code)"

# Anything else is no option of ours: without a display the program still fails as it does.
run --no-such-option >/dev/null; code=$?
[ "$code" -eq 1 ] || fail "--no-such-option without a display exited with $code, not 1"

# Standard output closed: the answer cannot be written, which is an error.
run --version >&-; code=$?
[ "$code" -ne 0 ] || fail "--version to a closed standard output exited with 0"
exit $status
