"""One table out of the benchmark runs:
report.py [--also NAME JSON]... LINUX_JSON WINE_TXT...
where each JSON holds the rows of another Linux library, NAME; or the
language packages' table: report.py bindings BINDINGS_TXT."""
import sys

from results import bindings_rows, linux_rows, wine_rows

args = sys.argv[1:]
runs = []
while args[:1] == ["--also"]:
    runs.append((args[1], args[2]))
    args = args[3:]
runs.insert(0, ("linux", args[0]))


def ns(value):
    if value is None:
        return "-"
    return f"{value / 1e6:.2f} ms" if value >= 1e5 else f"{value:.0f} ns"


def count(value):
    return "-" if value is None or value < 0 else f"{value:g}"


if args[:1] == ["bindings"]:
    print("| package | case | other way | package median | other way median | ratio |")
    print("| --- | --- | --- | ---: | ---: | ---: |")
    for b in bindings_rows(args[1]):
        print(f"| {b['language']} | {b['case']} | {b['baseline']} | "
              f"{ns(b['package_ns'])} | {ns(b['baseline_ns'])} | {b['ratio']:.3f} |")
    sys.exit()

rows = []
for label, path in runs:
    for b in linux_rows(path):
        rows.append((f"{label} {b['case']}", b["baseline"], b["getsize_ns"],
                     b["baseline_ns"], b["ratio"], b["syscalls"],
                     b["stat_calls"], b["getsize_allocs"],
                     b["baseline_allocs"]))
for path in args[1:]:
    for w in wine_rows(path):
        baseline = ("FindFirstFileA+FindClose" if "control" not in w["case"]
                    else "the same, against itself")
        rows.append((f"wine {w['form']} {w['case']}", baseline,
                     w["getsize_ns"], w["baseline_ns"], w["ratio"],
                     None, None, None, None))

print("| case | baseline | GetSize median | baseline median | ratio "
      "| syscalls/call | stat calls/call | allocs/call (GetSize, baseline) |")
print("| --- | --- | ---: | ---: | ---: | ---: | ---: | --- |")
for (case, baseline, ours, theirs, ratio, sc, st, ga, ba) in rows:
    allocs = "-" if ga is None else f"{ga:.0f}, {ba:.0f}"
    print(f"| {case} | {baseline} | {ns(ours)} | {ns(theirs)} | {ratio:.3f} "
          f"| {count(sc)} | {count(st)} | {allocs} |")

