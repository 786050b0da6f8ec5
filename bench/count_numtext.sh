#!/bin/bash
# Instructions per conversion of readReal (with its store to double) and writeReal against the
# standard library's (from_chars, to_chars) and the C library's (strtod, snprintf), counted by
# callgrind on the samples of bench_numtext, net of the loop around them (the arm "none"), with
# the ratio of ours to each:
#   bash bench/count_numtext.sh [build/dev/bench/count_numtext]
set -euo pipefail
program=${1:-build/dev/bench/count_numtext}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
# Prints the instructions of one run, and leaves its output (the conversions made) in $out.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$program" "$@" 2>&1 >"$out" |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
# Instructions per conversion of one arm, the loop included.
perConversion() {
    local startup total
    startup=$(instructions "$1" "$2" 0)
    total=$(instructions "$1" "$2" 20000)
    echo $(((total - startup) / $(cut -d' ' -f1 "$out")))
}
ratio() { printf '%.2f' "$(echo "scale=4; $1 / $2" | bc)"; }
for kind in typed scientific long subnormal figures; do
    loop=$(perConversion "$kind" none)
    ours=$(($(perConversion "$kind" ours) - loop))
    std=$(($(perConversion "$kind" std) - loop))
    c=$(($(perConversion "$kind" c) - loop))
    printf '%-10s loop=%-3d ours=%-4d std=%-4d c=%-4d ours/std=%s ours/c=%s\n' "$kind" "$loop" \
        "$ours" "$std" "$c" "$(ratio "$ours" "$std")" "$(ratio "$ours" "$c")"
done
