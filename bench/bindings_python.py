"""The wheel against the same call by hand (ctypes, as
examples/python_host.py makes it) and Python's own ways, in turns.
    bindings_python.py LIBRARY FILE PATTERN   (run by the venv's Python)"""
import ctypes
import glob
import os
import statistics
import sys
import time

import getsize


# The package and each other way, n calls each in every turn, 30 turns
# after 10 of warming up: a row per other way, its median time per call
# and the median of the package's per-turn ratios to it.
def run(case, n, package, path, others):
    ways = {"package": package, **others}
    for name, call in ways.items():
        if call(path) != package(path):
            raise SystemExit(f"{case}: {name} gives {call(path)}")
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
        theirs = statistics.median(runs[name])
        print(f"python\t{case}\t{name}\t{mine:.0f}\t{theirs:.0f}\t{ratio:.3f}", flush=True)


library, path, pattern = sys.argv[1:4]
lib = ctypes.CDLL(library, use_errno=True)
lib.GetSize.argtypes = [ctypes.c_char_p]
lib.GetSize.restype = ctypes.c_int32


def by_hand(p):
    size = lib.GetSize(os.fsencode(p))
    return size if size >= -2 else size & 0xFFFFFFFF


def own_glob(p):
    for match in glob.iglob(p):
        return os.stat(match).st_size
    return -1


run("plain", 2000, getsize.get_size, path, {
    "by hand (ctypes)": by_hand,
    "os.stat(p).st_size": lambda p: os.stat(p).st_size,
    "os.path.getsize": os.path.getsize,
})
run("pattern", 20, getsize.get_size, pattern, {
    "by hand (ctypes)": by_hand,
    "glob.iglob, os.stat": own_glob,
})
