#!/usr/bin/env bash
# Builds Glossmere and opens the bundled sample lexicon in its window. Without a display it says so and
# saves a picture of the window instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec build/release/bin/glossmere samples/sample.db
fi
picture=sample-home.png
echo "There is no display here, so the window cannot open. A picture of it instead:"
echo "    build/release/bin/glossmere --screenshot $picture --page home samples/sample.db"
echo "(--page letter:a or --page entry:lama show other pages)"
QT_QPA_PLATFORM=offscreen build/release/bin/glossmere --screenshot "$picture" --page home samples/sample.db
echo "Saved $picture"
