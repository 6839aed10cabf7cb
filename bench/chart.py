"""The run drawn as one figure:
chart.py OUT_SVG LINUX_JSON WINE_TXT...

Left, time per call against directory size for a pattern, GetSize beside
the other ways of answering it; right, each plain-path case as a ratio to
the platform call it wraps. Or the language packages' run:
chart.py bindings OUT_SVG BINDINGS_TXT, each package's ratio to the same
call by hand and to its language's own ways, a plain path left and a
pattern right."""
import os
import platform
import subprocess
import sys
import time

import matplotlib

matplotlib.use("svg")
import matplotlib.pyplot as plt  # noqa: E402

from results import bindings_rows, linux_rows, wine_rows  # noqa: E402

# The same run draws the same file: no date, no random element ids.
plt.rcParams["svg.hashsalt"] = "getsize"
plt.rcParams["svg.fonttype"] = "none"


def machine():
    model = "unknown processor"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    try:
        wine = subprocess.run(["wine", "--version"], capture_output=True,
                              text=True).stdout.strip()
    except OSError:
        wine = "no Wine"
    return (f"{model}, {os.cpu_count()} CPUs, Linux {platform.release()}, "
            f"{wine}; measured {time.strftime('%Y-%m-%d')}")


def ratios(axis, rows, title):
    """Each row's ratio as a bar from 1.0: the call by hand in one colour,
    the language's own ways in another."""
    y = list(range(len(rows)))
    colors = ["C0" if r["baseline"].startswith("by hand") else "C1" for r in rows]
    values = [r["ratio"] for r in rows]
    axis.hlines(y, 1.0, values, color=colors, linewidth=2)
    axis.scatter(values, y, color=colors, zorder=3)
    for i, value in enumerate(values):
        axis.annotate(f"{value:.3f}", (value, i), xytext=(0, 6),
                      textcoords="offset points", ha="center", fontsize=7)
    axis.set_yticks(y, [f"{r['language']}: {r['baseline']}" for r in rows],
                    fontsize=7)
    axis.set_ylim(len(rows) - 0.4, -0.7)
    axis.axvline(1.0, color="black", linewidth=0.8)
    axis.axvline(1.02, color="0.5", linewidth=0.8, linestyle="--")
    axis.set_xlim(min(0.95, min(values) - 0.04), max(1.05, max(values) + 0.04))
    axis.set_xlabel("package time / other way's time (median of paired turns)",
                    fontsize=8)
    axis.scatter([], [], color="C0", label="the same call by hand")
    axis.scatter([], [], color="C1", label="the language's own way")
    axis.legend(fontsize=7, loc="lower left")
    axis.set_title(title, fontsize=10)
    axis.grid(True, axis="x", linewidth=0.3)


if sys.argv[1] == "bindings":
    rows = bindings_rows(sys.argv[3])
    plain = [r for r in rows if r["case"] != "pattern"]
    fig, (left, right) = plt.subplots(
        1, 2, figsize=(13, 0.32 * len(plain) + 1.6),
        gridspec_kw={"width_ratios": [1, 1]})
    ratios(left, [dict(r, baseline=r["baseline"] if r["case"] == "plain"
                       else f"({r['case'][6:]}) {r['baseline']}") for r in plain],
           "Plain path: 4,321-byte file (dashed: 2% over)")
    ratios(right, [r for r in rows if r["case"] == "pattern"],
           "Pattern: one match among 1,000 files")
    fig.suptitle(machine(), fontsize=9, y=0.01, va="bottom", color="0.3")
    fig.tight_layout(rect=(0, 0.04, 1, 1))
    fig.savefig(sys.argv[2], metadata={"Date": None})
    sys.exit()

out, linux_json, wine_files = sys.argv[1], sys.argv[2], sys.argv[3:]
linux = linux_rows(linux_json)

fig, (left, right) = plt.subplots(1, 2, figsize=(11, 4.6),
                                  gridspec_kw={"width_ratios": [1.15, 1]})

# Rows are measured one after the other, and a machine drifts between them;
# within a row GetSize and its baseline take turns. So GetSize is drawn at
# the median of its rows' times, and each baseline where its row's paired
# ratio puts it.
patterns = [r for r in linux if r["case"].startswith("pattern_")]
sizes = sorted({int(r["case"].split("_")[1]) for r in patterns})
getsize_us = {}
for size in sizes:
    times = sorted(r["getsize_ns"] / 1e3 for r in patterns
                   if r["case"] == f"pattern_{size}")
    getsize_us[size] = times[len(times) // 2]
left.plot(sizes, [getsize_us[s] for s in sizes], label="GetSize", color="C0",
          marker="o", markersize=5, linewidth=1.8)
lines = [("bare readdir pass", "readdir", "black", "s", ":"),
         ("glob + stat", "glob_stat", "C3", "^", "-"),
         ("std::filesystem::directory_iterator", "fs_iterator", "C2", "v",
          "-")]
for label, baseline, color, marker, style in lines:
    ratio = {int(r["case"].split("_")[1]): r["ratio"]
             for r in patterns if r["baseline"] == baseline}
    left.plot(sizes, [getsize_us[s] / ratio[s] for s in sizes], label=label,
              color=color, marker=marker, linestyle=style, markersize=5,
              fillstyle="none", linewidth=1.1)
left.set_xscale("log")
left.set_yscale("log")
left.set_xticks(sizes, [f"{s:,}" for s in sizes])
left.set_xlabel("entries in the directory")
left.set_ylabel("time per call (µs)")
left.set_title("Pattern: one pass over the directory", fontsize=11)
left.grid(True, which="both", linewidth=0.3)
left.legend(fontsize=8, loc="upper left")

plain = []
for r in linux:
    if r["case"].startswith("plain_") and r["baseline"] != "std_file_size":
        what = {"plain_hit": "file", "plain_miss": "missing",
                "plain_link": "link"}[r["case"]]
        base = "lstat + stat" if r["baseline"] == "lstat_stat" else "stat"
        plain.append((f"Linux {what}\nvs {base}", r["ratio"], "C0"))
for path in wine_files:
    for w in wine_rows(path):
        if w["case"] in ("plain_hit", "plain_miss"):
            what = "file" if w["case"] == "plain_hit" else "missing"
            plain.append((f"{w['form']} {what}\nvs FindFirstFileA", w["ratio"],
                          "C1" if w["form"] == "win32" else "C4"))
y = list(range(len(plain)))
ratios = [p[1] for p in plain]
right.hlines(y, 1.0, ratios, color=[p[2] for p in plain], linewidth=2)
right.scatter(ratios, y, color=[p[2] for p in plain], zorder=3)
for i, ratio in enumerate(ratios):
    right.annotate(f"{ratio:.3f}", (ratio, i), xytext=(0, 7),
                   textcoords="offset points", ha="center", fontsize=8)
right.set_yticks(y, [p[0] for p in plain], fontsize=8)
right.set_ylim(len(plain) - 0.4, -0.7)
right.axvline(1.0, color="black", linewidth=0.8)
right.axvline(1.01, color="0.5", linewidth=0.8, linestyle="--")
right.text(1.01, len(plain) - 0.45, " 1% over", fontsize=7, color="0.4",
           va="bottom")
right.set_xlim(min(0.95, min(ratios) - 0.02), max(1.05, max(ratios) + 0.02))
right.set_xlabel("GetSize time / baseline time (median of paired turns)")
right.set_title("Plain paths: ratio to the calls they wrap", fontsize=11)
right.grid(True, axis="x", linewidth=0.3)

fig.suptitle(machine(), fontsize=9, y=0.02, va="bottom", color="0.3")
fig.tight_layout(rect=(0, 0.04, 1, 1))
fig.savefig(out, metadata={"Date": None})
