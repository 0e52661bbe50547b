#!/usr/bin/env bash
# The window from process start to its first page: the bundled sample, and the 150,000-record input against the
# engine's own load of it (each in a process of its own; the median of RUNS runs).
#
#   bench/startup.sh          # 5 runs
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo"
runs="${RUNS:-5}"
bin="$repo/build/bench/bin"

cmake --preset bench >/dev/null
cmake --build --preset bench -j 2 --target glossmere-cli glossmere_figures glossmere_startup >/dev/null
python3 bench/make_large.py --cli "$bin/glossmere-cli" --out "$repo/build/bench-data" >&2
export QT_QPA_PLATFORM=offscreen

python3 - "$bin" "$repo" "$runs" <<'PY'
import statistics, subprocess, sys, time
bin, repo, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])

def figures(command):
    out = subprocess.run(command, capture_output=True, text=True, check=True).stdout
    return {k: v for k, v in (line.split(' ', 1) for line in out.splitlines() if ' ' in line)}

def median(command, key):
    values = []
    for _ in range(runs):
        f = figures(command)
        if f.get('ok') != '1':
            sys.exit(f'{command} did not show its first page: {f}')
        values.append(int(f[key]) / 1e6)
    return statistics.median(values)

def wall(command):
    values = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, capture_output=True, check=True)
        values.append((time.perf_counter() - start) * 1000)
    return statistics.median(values)

sample = f'{repo}/samples/sample.db'
large = f'{repo}/build/bench-data/large/large.sfm'
figures([f'{bin}/glossmere_startup', large])  # the caches of the large input are made once
print('| what | median ms |')
print('|---|---:|')
print(f'| sample: main() to home page painted | {median([bin + "/glossmere_startup", sample], "first_page_ns"):.0f} |')
print(f'| sample: whole `glossmere --screenshot` process (start, home page, picture, exit) | '
      f'{wall([bin + "/glossmere", "--screenshot", "/tmp/glossmere-startup.png", sample]):.0f} |')
window = median([bin + '/glossmere_startup', large], 'open_ns')
engine = median([bin + '/glossmere_figures', 'probe', large], 'load_ns')
print(f'| large (cached): the window opens it and shows its home page | {window:.0f} |')
print(f'| large (cached): the engine loads it (glossmere_figures probe) | {engine:.0f} |')
print(f'| ratio window / engine | {window / engine:.2f} |')
print()
print('browsing the large input (one run; see bench/README.md):')
print(subprocess.run([bin + '/glossmere_startup', '--browse', large, 'water'], capture_output=True, text=True).stdout)
PY
