#!/usr/bin/env bash
# Builds Glossmere and opens the bundled sample lexicon.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
build/release/bin/glossmere-cli info samples/sample.db
