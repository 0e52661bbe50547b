#!/usr/bin/env python3
"""Builds the large benchmark lexicons from the real lexicons beside the repository.

The inputs are made, never committed: the same sources and options always give the same bytes.

    bench/make_large.py --cli build/bench/bin/glossmere-cli [--out build/bench-data]

writes, under the output folder,
    large/large.sfm     the lexicons that use the \\lx record marker, concatenated in turn until there are
                        at least --records records (about 60 MB for 150,000)
    teop1/teop1.sfm, teop4/teop4.sfm, teop16/teop16.sfm
                        Teop once, 4 and 16 times, for the scaling figures
each with a configuration written by `glossmere-cli init`, then set up as a real user's would be: the main
language sorted by an ICU locale, the English and Russian glosses indexed (Teop has English only),
user-defined categories filed from the semantic-domain codes in the data.
An input already built from the same sources and options is kept (--force rebuilds it).
"""

import argparse
import glob
import hashlib
import json
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
DEFAULT_DATA = os.path.normpath(os.path.join(REPO, "..", "shared", "data"))
DEFAULT_OUT = os.path.join(REPO, "build", "bench-data")
# Every real lexicon whose records start with \lx; the others (\lex, \lxid) would make a file of two kinds.
LX_LEXICONS = ["hdi", "kalamang", "nen", "sanzhi", "teop"]
RECORD_MARKER = b"\\lx"


def first_marker(data):
    """The first field marker of a database that is not a header marker ("\\_sh")."""
    for line in data.splitlines():
        if line.startswith(b"\\") and not line.startswith(b"\\_"):
            return line.split(None, 1)[0]
    return None


def count_records(data):
    return sum(1 for line in data.splitlines() if line.startswith(RECORD_MARKER + b" "))


def without_header(data):
    """The database less its header lines, so that a copy joined after the first starts with a record."""
    lines = data.splitlines(keepends=True)
    i = 0
    while i < len(lines) and (lines[i].startswith(b"\\_") or not lines[i].strip()):
        i += 1
    return b"".join(lines[i:])


def ends_with_blank_line(data):
    return data.endswith(b"\n")


def read_sources(data_dir, names):
    sources = []
    for name in names:
        path = os.path.join(data_dir, name, "db.sfm")
        with open(path, "rb") as f:
            data = f.read()
        marker = first_marker(data)
        if marker != RECORD_MARKER:
            sys.exit(f"{path}: first marker is {marker!r}, not {RECORD_MARKER!r}")
        sources.append((name, data))
    return sources


def concatenate(sources, min_records):
    """Whole source databases in turn, as many times as needed for min_records; header lines only once."""
    parts = []
    records = 0
    first = True
    while records < min_records:
        for _, data in sources:
            if records >= min_records:
                break
            part = data if first else without_header(data)
            first = False
            # Each joined database starts on a line of its own, after a blank line, as records are written.
            if parts and not ends_with_blank_line(parts[-1]):
                parts.append(b"\r\n")
            parts.append(part)
            if not part.endswith(b"\n"):
                parts.append(b"\r\n")
            parts.append(b"\r\n")
            records += count_records(part)
    return b"".join(parts), records


def cache_files(database):
    base, _ = os.path.splitext(database)
    return glob.glob(glob.escape(base) + " - *.idx") + glob.glob(glob.escape(base) + ".wdCache-*")


def configure(cli, database, language, locale, indexed):
    config = os.path.splitext(database)[0] + ".wdConfig"
    command = [cli, "init", "--force", "--language", language, database]
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0 or not os.path.exists(config):
        sys.exit(f"{' '.join(command)} failed ({result.returncode}): {result.stderr.strip()}")
    with open(config, "rb") as f:
        text = f.read().decode("utf-8-sig")
    text = edit_config(text, locale, indexed, config)
    with open(config, "wb") as f:
        f.write(b"\xef\xbb\xbf" + text.encode("utf-8"))
    return config


WS_RE = re.compile(r'(<writingSystem\b[^>]*>)(.*?)(</writingSystem>)', re.S)


def edit_config(text, locale, indexed, where):
    """The main language sorted by the ICU locale, the gloss languages whose ids are in `indexed` indexed
    and the others not, categories filed."""
    indexed_seen = []

    def edit_ws(match):
        start, body, end = match.groups()
        kind = re.search(r'\btype="([^"]*)"', start).group(1)
        if kind == "main":
            # The locale of an ICU-locale sort order is the language's id: the ISO code init found (ICU
            # falls back to the root order for a language it has no tailoring for), else --locale. Never
            # the code of a gloss language: a main language with id "en" is loaded as "English", and its
            # record-order cache would then be the English gloss index's file.
            start = re.sub(r'\bid=""', f'id="{locale}"', start)
            body, n = re.subn(r'<sortOrder\b[^>]*/>|<sortOrder\b[^>]*>.*?</sortOrder>',
                              '<sortOrder type="icu-locale"/>', body, count=1, flags=re.S)
            if n != 1:
                sys.exit(f"{where}: the main language has no sortOrder element")
            body, n = re.subn(r'<trait name="IsSortNeeded" value="[^"]*"/>',
                              '<trait name="IsSortNeeded" value="true"/>', body)
            if n != 1:
                sys.exit(f"{where}: the main language has no IsSortNeeded trait")
        elif kind == "gloss":
            code = re.search(r'\bid="([^"]*)"', start).group(1)
            value = "true" if code in indexed else "false"
            if code in indexed:
                indexed_seen.append(code)
            body, n = re.subn(r'<trait name="IsIndexed" value="[^"]*"/>',
                              f'<trait name="IsIndexed" value="{value}"/>', body)
            if n != 1:
                sys.exit(f"{where}: a gloss language has no IsIndexed trait")
        return start + body + end

    text = WS_RE.sub(edit_ws, text)
    if not indexed_seen:
        sys.exit(f"{where}: none of the gloss languages {', '.join(indexed)} is configured")
    if not re.search(r'<categories\b[^>]*style="user"[^>]*>\s*<category\b', text):
        sys.exit(f"{where}: no user-defined categories were written from the codes in the data")
    if 'visible="false"' in re.search(r'<categories\b[^>]*>', text).group(0):
        text = re.sub(r'(<categories\b[^>]*)visible="false"', r'\1visible="true"', text, count=1)
    return text


def stamp_of(sources, options):
    digest = hashlib.sha256(json.dumps(options, sort_keys=True).encode())
    for name, data in sources:
        digest.update(name.encode())
        digest.update(hashlib.sha256(data).digest())
    digest.update(open(os.path.abspath(__file__), "rb").read())
    return digest.hexdigest()


def build(out_dir, name, data, records, stamp, args, language):
    folder = os.path.join(out_dir, name)
    database = os.path.join(folder, name + ".sfm")
    stamp_file = os.path.join(folder, "stamp")
    config = os.path.splitext(database)[0] + ".wdConfig"
    if (not args.force and os.path.exists(database) and os.path.exists(config) and
            os.path.exists(stamp_file) and open(stamp_file).read() == stamp):
        print(f"{database}: up to date ({records} records, {len(data) / 1e6:.1f} MB)")
        return
    os.makedirs(folder, exist_ok=True)
    for cache in cache_files(database):
        os.remove(cache)
    with open(database, "wb") as f:
        f.write(data)
    configure(args.cli, database, language, args.locale, args.indexed.split(","))
    # Caches written by init (none today) or by an earlier build would describe other bytes.
    for cache in cache_files(database):
        os.remove(cache)
    with open(stamp_file, "w") as f:
        f.write(stamp)
    print(f"{database}: {records} records, {len(data) / 1e6:.1f} MB")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", required=True, help="path to glossmere-cli")
    parser.add_argument("--out", default=DEFAULT_OUT, help="output folder (default: build/bench-data)")
    parser.add_argument("--data", default=DEFAULT_DATA, help="folder of the real lexicons")
    parser.add_argument("--records", type=int, default=150000, help="least records of the large file")
    parser.add_argument("--locale", default="root",
                        help="ICU locale that sorts a main language without an ISO code (default: root)")
    parser.add_argument("--indexed", default="eng,en,ru",
                        help="ids of the gloss languages to index, comma-separated (default: eng,en,ru)")
    parser.add_argument("--force", action="store_true", help="rebuild inputs that are up to date")
    args = parser.parse_args()
    args.cli = os.path.abspath(args.cli)
    if not os.access(args.cli, os.X_OK):
        sys.exit(f"{args.cli}: not an executable")

    sources = read_sources(args.data, LX_LEXICONS)
    options = {"records": args.records, "locale": args.locale, "indexed": args.indexed}
    data, records = concatenate(sources, args.records)
    build(args.out, "large", data, records, stamp_of(sources, options), args, "Lexicon")

    teop = [s for s in sources if s[0] == "teop"]
    for times in (1, 4, 16):
        data, records = concatenate(teop, count_records(teop[0][1]) * times)
        build(args.out, f"teop{times}", data, records, stamp_of(teop, dict(options, times=times)), args,
              "Teop")


if __name__ == "__main__":
    main()
