#!/usr/bin/env bash
# Builds Glossmere with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test; runs every
# fuzzer for a short while, so that a reader that crashes on its seeds or near them shows; then builds the
# thread tests alone with ThreadSanitizer (it cannot share a build with AddressSanitizer) and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset testing >/dev/null
cmake --build --preset testing
ctest --preset testing -j "$(nproc)"
scripts/fuzz.sh 15
cmake --preset tsan >/dev/null
cmake --build --preset tsan
ctest --preset tsan -j "$(nproc)"
