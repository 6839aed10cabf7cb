"""One table out of the benchmark runs:
report.py LINUX_JSON WINE_TXT PYTHON_TXT"""
import json
import sys


def ns(value):
    if value is None:
        return "-"
    return f"{value / 1e6:.2f} ms" if value >= 1e5 else f"{value:.0f} ns"


def count(value):
    return "-" if value is None or value < 0 else f"{value:g}"


rows = []
with open(sys.argv[1]) as f:
    for b in json.load(f)["benchmarks"]:
        case, baseline = b["name"].split("/")[:2]
        rows.append(("linux " + case, baseline, b["getsize_ns"],
                     b["baseline_ns"], b["ratio"], b["syscalls"],
                     b["stat_calls"], b["getsize_allocs"],
                     b["baseline_allocs"]))
with open(sys.argv[2]) as f:
    for line in f:
        parts = line.split()
        if len(parts) == 4:
            case, ours, theirs, ratio = parts
            baseline = ("FindFirstFileA+FindClose" if "control" not in case
                        else "the same, against itself")
            rows.append(("wine " + case, baseline, float(ours), float(theirs),
                         float(ratio), None, None, None, None))

print("| case | baseline | GetSize median | baseline median | ratio "
      "| syscalls/call | stat calls/call | allocs/call (GetSize, baseline) |")
print("| --- | --- | ---: | ---: | ---: | ---: | ---: | --- |")
for (case, baseline, ours, theirs, ratio, sc, st, ga, ba) in rows:
    allocs = "-" if ga is None else f"{ga:.0f}, {ba:.0f}"
    print(f"| {case} | {baseline} | {ns(ours)} | {ns(theirs)} | {ratio:.3f} "
          f"| {count(sc)} | {count(st)} | {allocs} |")

with open(sys.argv[3]) as f:
    context = [line.rsplit(None, 1) for line in f if line.strip()]
if context:
    print()
    print("Context, same plain path: " + "; ".join(
        f"{name} {float(value):.0f} ns" for name, value in context))
