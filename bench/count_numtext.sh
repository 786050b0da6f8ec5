#!/bin/bash
# Instructions per conversion of readReal (with its store to double) and writeReal against the
# standard library's, counted by callgrind on the samples of bench_numtext:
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
for kind in typed scientific long subnormal figures; do
    line="$kind"
    for conversion in ours std; do
        startup=$(instructions "$kind" "$conversion" 0)
        total=$(instructions "$kind" "$conversion" 20000)
        conversions=$(cut -d' ' -f1 "$out")
        line+=" $conversion=$(((total - startup) / conversions))"
    done
    echo "$line"
done
