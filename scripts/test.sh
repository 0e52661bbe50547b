#!/usr/bin/env bash
# Builds Glossmere with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test; then builds the
# thread tests alone with ThreadSanitizer (it cannot share a build with AddressSanitizer) and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset testing >/dev/null
cmake --build --preset testing
ctest --preset testing -j "$(nproc)"
cmake --preset tsan >/dev/null
cmake --build --preset tsan
ctest --preset tsan -j "$(nproc)"
