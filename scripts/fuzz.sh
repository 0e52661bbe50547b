#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz", clang with AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs each for SECONDS (default 30). Seeds come from tests/data and from small cuts of the shared
# lexicons, made afresh in build/fuzz/seeds; what the fuzzers add to them stays in build/fuzz/corpus.
# A finding stops its target and is kept as build/fuzz/findings/<target>/crash-*; the script then exits 1.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
root=$PWD
build=build/fuzz

command -v clang++ >/dev/null || scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

python3 scripts/fuzz-seeds.py "$build/seeds"

failed=0
for target in database config fieldkeep enciphered kova; do
    corpus="$build/corpus/$target"
    findings="$build/findings/$target"
    mkdir -p "$corpus" "$findings"
    echo "fuzz_$target: ${seconds}s"
    # One process, no forks: the machine is shared, and a finding is wanted at once.
    if ! (cd "$findings" && ASAN_OPTIONS=detect_leaks=1 "$root/$build/bin/fuzz_$target" \
              -max_total_time="$seconds" -max_len=65536 -timeout=25 -rss_limit_mb=4096 \
              -print_final_stats=1 "$root/$corpus" "$root/$build/seeds/$target" \
              > "$root/$build/fuzz_$target.log" 2>&1); then
        echo "fuzz_$target found a problem; see $build/fuzz_$target.log and $findings" >&2
        tail -40 "$build/fuzz_$target.log" >&2
        failed=1
    fi
    grep -E "^stat::number_of_executed_units|^stat::new_units_added" "$build/fuzz_$target.log" | tr '\n' ' '
    echo
done
exit "$failed"
