#!/usr/bin/env bash
# Builds the release benchmarks, makes the large inputs and prints the table of load figures.
#
#   bench/run.sh            # 5 runs per figure
#   RUNS=9 bench/run.sh     # more runs on a busy machine
#
# The inputs go to build/bench-data (never committed); an input already made from the same sources is kept.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo"
runs="${RUNS:-5}"
bin="$repo/build/bench/bin"

cmake --preset bench >/dev/null
cmake --build --preset bench -j 2 --target glossmere-cli glossmere_bench glossmere_figures >/dev/null
python3 bench/make_large.py --cli "$bin/glossmere-cli" --out "$repo/build/bench-data" >&2
"$bin/glossmere_figures" table --data "$repo/build/bench-data" --cli "$bin/glossmere-cli" \
    --bench "$bin/glossmere_bench" --runs "$runs"
