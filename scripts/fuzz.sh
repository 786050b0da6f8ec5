#!/usr/bin/env bash
# Runs every fuzz target of the fuzz preset for the given number of seconds (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shopt -s nullglob
targets=(build/fuzz/fuzz/fuzz_*)
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets built" >&2; exit 1; }
for target in "${targets[@]}"; do
    [ -x "$target" ] || continue
    corpus="build/fuzz/corpus/$(basename "$target")"
    mkdir -p "$corpus"
    # Number texts are short; form descriptions need room, their own seeds and their tokens.
    options=(-max_len=64)
    seeds=fuzz/seeds
    if [ "$(basename "$target")" = fuzz_formdescription ]; then
        options=(-max_len=4096 -dict=fuzz/form.dict)
        seeds=fuzz/seeds-form
    fi
    echo "-- $(basename "$target"): ${seconds}s"
    "$target" -max_total_time="$seconds" "${options[@]}" "$corpus" "$seeds" 2>&1 | tail -n 3
done
