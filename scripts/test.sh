#!/usr/bin/env bash
# Builds Glossmere with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset testing >/dev/null
cmake --build --preset testing
ctest --preset testing -j "$(nproc)"
