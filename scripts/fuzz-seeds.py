#!/usr/bin/env python3
"""Writes the fuzzers' seed corpora into OUT/<target>/: small files of tests/data and samples, and small
cuts of the shared lexicons (../shared/data, when it is there). Made afresh each run, never kept in the
repository."""
import pathlib
import shutil
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SHARED = ROOT.parent / "shared" / "data"
LIMIT = 16384


def small_files(*patterns):
    for pattern in patterns:
        for path in sorted(ROOT.glob(pattern)):
            if path.is_file() and path.stat().st_size <= LIMIT:
                yield path


def records(text):
    """The records of a marker file: the header first, then each record's lines, by the first marker."""
    lines = text.splitlines(keepends=True)
    marker = next((l.split(b" ")[0].rstrip() for l in lines if l.startswith(b"\\") and not l.startswith(b"\\_")), None)
    if marker is None:
        return [text]
    parts = [[]]
    for line in lines:
        if line.split(b" ")[0].rstrip() == marker:
            parts.append([])
        parts[-1].append(line)
    return [b"".join(p) for p in parts]


def cuts(path):
    """A few records from the start and a few from the middle, each cut a few kilobytes at most."""
    parts = records(path.read_bytes())
    header, body = parts[0], parts[1:]
    for start in (0, len(body) // 2):
        cut = header
        for record in body[start:]:
            if len(cut) + len(record) > 4096:
                break
            cut += record
        yield cut


def main():
    out = pathlib.Path(sys.argv[1])
    shutil.rmtree(out, ignore_errors=True)
    seeds = {name: [] for name in ("database", "config", "fieldkeep", "enciphered", "kova")}
    for path in small_files("tests/data/export/*.db", "tests/data/render/*.db", "tests/data/threads/*.db",
                            "tests/data/semantic-domains/**/*.db", "samples/*.db"):
        seeds["database"].append(path.read_bytes())
    if SHARED.is_dir():
        for path in sorted(SHARED.glob("*/*.sfm")):
            seeds["database"].extend(cuts(path))
    # The same text in the other encodings a database comes in.
    base = seeds["database"][0].decode("utf-8", "replace")
    seeds["database"] += [b"\xff\xfe" + base.encode("utf-16-le"), b"\xfe\xff" + base.encode("utf-16-be"),
                          base.encode("cp1252", "replace")]
    # Damaged text, which a save must give back as it was: half a UTF-16 character at the end, lone
    # surrogates, stray bytes in UTF-8.
    seeds["database"] += [b"\xff\xfe" + "\\lx a\r\n\\ge b\r\n".encode("utf-16-le") + b"\x41",
                          b"\xfe\xff" + "\\lx a\ud800\r\n\\ge \udc00b\r\n".encode("utf-16-be", "surrogatepass"),
                          b"\xef\xbb\xbf\\lx caf\xe9\r\n\\ge \xed\xa0\x80\xc0\x80\r\n"]
    for path in small_files("tests/data/config/*", "tests/data/threads/*.wdConfig", "samples/*.wdConfig"):
        seeds["config"].append(path.read_bytes())
    for path in small_files("tests/data/fieldkeep/*", "tests/data/sfmrecords/*"):
        seeds["fieldkeep"].append(path.read_bytes())
    for path in small_files("tests/data/kova/*.kova", "tests/data/kova/*.kova-ranges", "tests/data/kova/broken/*"):
        seeds["kova"].append(path.read_bytes())
    # The enciphered reader's first byte chooses: even a database, odd a configuration.
    seeds["enciphered"] = [b"\x00" + s for s in seeds["database"][:8]] + [b"\x01" + s for s in seeds["config"]]
    for name, items in seeds.items():
        folder = out / name
        folder.mkdir(parents=True)
        for i, data in enumerate(items):
            (folder / f"seed-{i:03}").write_bytes(data)
        print(f"{name}: {len(items)} seeds")


if __name__ == "__main__":
    main()
