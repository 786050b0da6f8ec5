#!/bin/bash
# Times of bench_numtext's rows as ratios of ours to the libraries', from the medians of
# repetitions interleaved in random order within one run, with the spread of each row (the
# fastest and slowest repetition against its median):
#   bash bench/time_numtext.sh [build/dev/bench/bench_numtext] [repetitions]
set -euo pipefail
program=${1:-build/dev/bench/bench_numtext}
repetitions=${2:-15}
"$program" --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
    --benchmark_min_time=0.1 --benchmark_format=json 2>/dev/null | python3 -c '
import json, statistics, sys
times = {}
for row in json.load(sys.stdin)["benchmarks"]:
    if row["run_type"] == "iteration":
        times.setdefault(row["run_name"], []).append(1e9 / row["items_per_second"])
median = {name: statistics.median(t) for name, t in times.items()}
print("row".ljust(36), "ns/item".rjust(8), "spread".rjust(13))
for name, t in sorted(times.items()):
    m = median[name]
    print(f"{name:<36} {m:8.2f} {100 * (min(t) / m - 1):+6.1f}%{100 * (max(t) / m - 1):+6.1f}%")
print()
def ratio(ours, other):
    if ours in median and other in median:
        print(f"{ours:<30} / {other:<28} {median[ours] / median[other]:.2f}")
for kind in ["typed", "scientific", "moreThan19Digits", "subnormal"]:
    for other in ["FromChars", "Strtod"]:
        ratio(f"ReadReal/{kind}", f"{other}/{kind}")
for other in ["ToChars", "Snprintf"]:
    ratio("WriteReal", other)
'
