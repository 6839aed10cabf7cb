"""Reading one run's results, for the table and the chart alike."""
import json
import os


def linux_rows(path):
    """Google Benchmark's JSON: one dict a case, its name split in two."""
    with open(path) as f:
        run = json.load(f)
    rows = []
    for b in run["benchmarks"]:
        case, baseline = b["name"].split("/")[:2]
        rows.append(dict(b, case=case, baseline=baseline))
    return rows


def wine_rows(path):
    """find_bench's lines, CASE GETSIZE_NS BASELINE_NS RATIO, tagged with
    the preset the file is named after (win32.txt, win64.txt)."""
    form = os.path.splitext(os.path.basename(path))[0]
    rows = []
    with open(path) as f:
        for line in f:
            parts = line.split()
            if len(parts) == 4:
                case, ours, theirs, ratio = parts
                rows.append(dict(form=form, case=case, getsize_ns=float(ours),
                                 baseline_ns=float(theirs),
                                 ratio=float(ratio)))
    return rows


def bindings_rows(path):
    """bench/bindings.sh's lines: LANGUAGE, CASE, BASELINE, PACKAGE_NS,
    BASELINE_NS, RATIO, tab-separated."""
    rows = []
    with open(path) as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) == 6:
                language, case, baseline, ours, theirs, ratio = parts
                rows.append(dict(language=language, case=case, baseline=baseline,
                                 package_ns=float(ours), baseline_ns=float(theirs),
                                 ratio=float(ratio)))
    return rows
