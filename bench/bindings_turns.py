"""The turns of one case: the package and each other way, n calls each in
every turn, 30 turns after 10 of warming up; a row per other way: its median time per call and
the median of the package's per-turn ratios to it."""
import statistics
import time


def run(language, case, n, package, path, others):
    ways = {"package": package, **others}
    for name, call in ways.items():
        if call(path) != package(path):
            raise SystemExit(f"{language} {case}: {name} gives {call(path)}")
    runs = {name: [] for name in ways}
    for turn in range(40):  # in turns, so that a slow spell hits every way
        for name, call in ways.items():
            start = time.perf_counter_ns()
            for _ in range(n):
                call(path)
            if turn >= 10:
                runs[name].append((time.perf_counter_ns() - start) / n)
    mine = statistics.median(runs["package"])
    for name in others:
        ratio = statistics.median(p / o for p, o in zip(runs["package"], runs[name]))
        print(f"{language}\t{case}\t{name}\t{mine:.0f}\t{statistics.median(runs[name]):.0f}\t{ratio:.3f}",
              flush=True)
