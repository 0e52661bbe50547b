#!/usr/bin/env bash
# Installs Glossmere into a scratch prefix and checks that the installed program finds its data: the page
# of a sample entry with a sound must show a sound icon that exists in the installed tree.
#
#   scripts/check-install.sh             builds the release preset first
#   scripts/check-install.sh BUILD_DIR   installs a tree that is already built (the test suite does)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-}"
if [[ -z "$build" ]]; then
    (cd "$repo" && cmake --preset release >/dev/null && cmake --build --preset release)
    build="$repo/build/release"
fi

fail() {
    echo "check-install: $*" >&2
    exit 1
}

# Resolved, because the program knows its own folder only with links resolved.
scratch="$(realpath "$(mktemp -d)")"
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

# The program writes caches beside a lexicon, so it reads a copy.
mkdir "$scratch/lexicon"
cp -r "$repo/samples/sample.db" "$repo/samples/sample.wdConfig" "$repo/samples/sounds" "$scratch/lexicon/"
page="$scratch/luma.html"
env -u GLOSSMERE_DATA_DIR "$prefix/bin/glossmere-cli" render "$scratch/lexicon/sample.db" luma --out "$page"

urls="$(grep -o 'src="file://[^"]*sound-icon\.png"' "$page" | sort -u)" || fail "the page of \"luma\" shows no sound icon"
while read -r url; do
    encoded="${url#src=\"file://}"
    encoded="${encoded%\"}"
    icon="$(printf '%b' "${encoded//%/\\x}")"
    [[ "$icon" == "$prefix/share/glossmere/"* ]] || fail "the sound icon lies outside the installed tree: $icon"
    [[ -f "$icon" ]] || fail "the sound icon is missing: $icon"
done <<<"$urls"
echo "check-install: the installed program shows its sound icon ($prefix/share/glossmere)"

# The desktop entry, its icon and the file types, where the desktop looks for them.
for file in applications/glossmere.desktop icons/hicolor/scalable/apps/glossmere.svg mime/packages/glossmere.xml; do
    [[ -f "$prefix/share/$file" ]] || fail "not installed: share/$file"
done
if command -v update-mime-database >/dev/null; then
    update-mime-database "$prefix/share/mime" >/dev/null 2>&1 || fail "update-mime-database refuses share/mime"
    for glob in '*.wdconfig' '*.kova' '*.pkova'; do
        grep -qF ":$glob" "$prefix/share/mime/globs2" || fail "no file type for $glob"
    done
fi
echo "check-install: the desktop entry, icon and file types are installed"
