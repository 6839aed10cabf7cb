#!/usr/bin/env bash
# Prints the branch coverage of src/ after a run of the linux-coverage
# suite: each branch counted as taken when any binary that compiles its
# file took it (the library, and the tests that build the matcher in).
#   coverage.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../src" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
find "$build" -name '*.gcda' -print0 |
  (cd "$work" && xargs -0 gcov --branch-probabilities --json-format >/dev/null)
python3 - "$src" "$work" <<'EOF'
import glob, gzip, json, os, sys
src, work = sys.argv[1], sys.argv[2]
taken = {}  # (file, line, index) -> taken by some binary
for path in glob.glob(os.path.join(work, '*.gcov.json.gz')):
    with gzip.open(path) as f:
        data = json.load(f)
    cwd = data.get('current_working_directory', '')
    for record in data['files']:
        name = os.path.normpath(os.path.join(cwd, record['file']))
        if not name.startswith(src + os.sep):
            continue
        name = os.path.relpath(name, os.path.dirname(src))
        for line in record['lines']:
            for i, branch in enumerate(line.get('branches', [])):
                key = (name, line['line_number'], i)
                taken[key] = taken.get(key, False) or branch['count'] > 0
files = sorted({k[0] for k in taken})
for name in files:
    keys = [k for k in taken if k[0] == name]
    hit = sum(taken[k] for k in keys)
    print(f'{name}: {hit} of {len(keys)} branches taken')
    for k in sorted(keys):
        if not taken[k]:
            print(f'  not taken: line {k[1]}, branch {k[2]}')
hit = sum(taken.values())
print(f'src/: {hit} of {len(taken)} branches taken'
      f' ({100.0 * hit / max(len(taken), 1):.1f}%)')
EOF
