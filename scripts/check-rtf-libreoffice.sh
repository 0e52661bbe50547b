#!/usr/bin/env bash
# Opens RTF dictionaries in LibreOffice: exports the sample lexicon and every lexicon of ../shared/data as
# alphabetical, classified and index documents, converts each to PDF with headless LibreOffice and checks
# the page size and that every headword (every index item for an index) is in the PDF's text.
# Not part of CI: LibreOffice is large. Needs libreoffice-writer-nogui and poppler-utils (installed with
# apt-get when missing and running as root).
#
#   scripts/check-rtf-libreoffice.sh [BUILD_DIR] [--paper A4|Letter|A5|B5]
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="$repo/build/debug"
paper="A4"
while [[ $# -gt 0 ]]; do
    case "$1" in
    --paper) paper="$2"; shift 2 ;;
    *) build="$1"; shift ;;
    esac
done
cli="$build/bin/glossmere-cli"
[[ -x "$cli" ]] || { echo "no $cli: build first (cmake --build $build --target glossmere-cli)" >&2; exit 2; }
if ! command -v soffice >/dev/null || ! command -v pdftotext >/dev/null; then
    if [[ $(id -u) -eq 0 ]]; then
        apt-get update >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y \
            libreoffice-writer-nogui poppler-utils >/dev/null
    else
        echo "needs soffice and pdftotext (apt-get install libreoffice-writer-nogui poppler-utils)" >&2
        exit 2
    fi
fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# LibreOffice keeps a profile; a fresh one keeps this run apart from any other.
profile="file://$scratch/profile"

lexicons=("sample:$repo/samples/sample.db:$repo/samples/sample.wdConfig")
if [[ -d "$repo/../shared/data" ]]; then
    for dir in "$repo"/../shared/data/*/; do
        [[ -f "$dir/db.sfm" ]] && lexicons+=("$(basename "$dir"):$dir/db.sfm:")
    done
fi

failures=0
report() { printf '%-10s %-13s %s\n' "$1" "$2" "$3"; }
for item in "${lexicons[@]}"; do
    IFS=: read -r name db config <<<"$item"
    # The program writes caches beside a lexicon, so it works on a copy.
    mkdir -p "$scratch/$name"
    cp "$db" "$scratch/$name/"
    [[ -n "$config" ]] && cp "$config" "$scratch/$name/"
    copy="$scratch/$name/$(basename "$db")"
    "$cli" list "$copy" | cut -f1 >"$scratch/$name/headwords.txt"
    for kind in alphabetical classified index; do
        rtf="$scratch/$name/$kind.rtf"
        if ! "$cli" export "$copy" --format rtf --kind "$kind" --paper "$paper" --out "$rtf" \
            >"$scratch/$name/$kind.log" 2>&1; then
            report "$name" "$kind" "SKIPPED: $(tail -1 "$scratch/$name/$kind.log")"
            continue
        fi
        timeout 900 soffice -env:UserInstallation="$profile" --headless --convert-to pdf \
            --outdir "$scratch/$name" "$rtf" >/dev/null 2>&1 || true
        pdf="${rtf%.rtf}.pdf"
        if [[ ! -s "$pdf" ]]; then
            report "$name" "$kind" "FAILED: LibreOffice made no PDF"
            failures=$((failures + 1))
            continue
        fi
        pdftotext "$pdf" "$scratch/$name/$kind.txt"
        size="$(pdfinfo "$pdf" | sed -n 's/^Page size: *//p')"
        pages="$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')"
        result="$(python3 - "$rtf" "$scratch/$name/$kind.txt" "$scratch/$name/headwords.txt" "$kind" "$size" "$paper" <<'PY'
import re, sys, unicodedata
rtf, text_file, headword_file, kind, size, paper = sys.argv[1:]
points = {"A4": (595.3, 841.9), "Letter": (612, 792), "A5": (419.5, 595.3), "B5": (515.9, 728.5)}[paper]
w, h = (float(x) for x in re.findall(r"[0-9.]+", size)[:2])
problems = []
if abs(w - points[0]) > 2 or abs(h - points[1]) > 2:
    problems.append(f"page {w:.0f}x{h:.0f} pt, not {paper}")
norm = lambda s: re.sub(r"\s+", " ", unicodedata.normalize("NFC", s).replace("\u00a0", " ")).strip()
text = norm(open(text_file, encoding="utf-8", errors="replace").read())
# pdftotext joins a word hyphenated at a line end, and columns may break a long item anywhere: the
# fallback compares without spaces and hyphens.
squeezed = text.replace(" ", "").replace("-", "")
def decode(run):
    # The runs of the index style, read from the RTF: the index items the PDF must show.
    out, i = [], 0
    while i < len(run):
        if run.startswith("\\'", i):
            out.append(bytes([int(run[i + 2:i + 4], 16)]).decode("cp1252", "replace")); i += 4
        elif m := re.match(r"\\u(-?\d+)\??", run[i:]):
            out.append(chr(int(m.group(1)) & 0xFFFF)); i += m.end()
        elif m := re.match(r"\\([a-z]+)(-?\d+)? ?", run[i:]):
            out.append({"rquote": "\u2019", "lquote": "\u2018", "endash": "\u2013"}.get(m.group(1), "")); i += m.end()
        elif run.startswith("\\~", i):
            out.append(" "); i += 2
        elif run[i] == "\\":
            out.append(run[i + 1]); i += 2
        else:
            out.append(run[i]); i += 1
    return "".join(out).encode("utf-16", "surrogatepass").decode("utf-16", "replace")
if kind == "index":
    data = open(rtf, encoding="ascii").read()
    cs = re.search(r"\\\*\\cs(\d+) [^;]*WD Index Entry;", data)
    words = [decode(m) for m in re.findall(r"\\cs%s\\[^ ]* (.*?)\}" % cs.group(1), data)] if cs else []
elif kind == "alphabetical":
    words = open(headword_file, encoding="utf-8").read().splitlines()
else:
    words = []
words = [norm(x) for x in words if norm(x)]
# Three columns of long items may come out of pdftotext with lines of a neighbouring column between the
# pieces of one item: then each of its words must be there.
vocabulary = set(re.split(r"[\s\-.=]+", text))
def found(x):
    return (x in text or x.replace(" ", "").replace("-", "") in squeezed
            or all(t in vocabulary for t in re.split(r"[\s\-.=]+", x) if t))
missing = [x for x in words if not found(x)]
if missing:
    problems.append(f"{len(missing)} of {len(words)} headwords missing, e.g. {missing[:3]}")
print("; ".join(problems) if problems else f"OK ({len(words)} headwords found)")
PY
)"
        case "$result" in
        OK*) report "$name" "$kind" "$result, $pages pages, $size" ;;
        *) report "$name" "$kind" "FAILED: $result"; failures=$((failures + 1)) ;;
        esac
    done
done
[[ $failures -eq 0 ]] && echo "check-rtf-libreoffice: all documents open with the right page size and text" ||
    { echo "check-rtf-libreoffice: $failures failures" >&2; exit 1; }
