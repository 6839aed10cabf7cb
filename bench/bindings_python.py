"""A call through the wheel against the same call by hand (ctypes, as
examples/python_host.py makes it), in turns.
    bindings_python.py LIBRARY PATH   (run by the venv's Python)"""
import ctypes
import os
import statistics
import sys
import timeit

import getsize

library, path = sys.argv[1], sys.argv[2]
lib = ctypes.CDLL(library, use_errno=True)
lib.GetSize.argtypes = [ctypes.c_char_p]
lib.GetSize.restype = ctypes.c_int32


def by_hand():
    size = lib.GetSize(os.fsencode(path))
    return size if size >= -2 else size & 0xFFFFFFFF


def package():
    return getsize.get_size(path)


ways = {"by hand": by_hand, "package": package}
runs = {name: [] for name in ways}
for _ in range(30):  # in turns, so that a slow spell of the machine hits both
    for name, call in ways.items():
        runs[name].append(timeit.timeit(call, number=2000) / 2000 * 1e9)
for name in ways:
    print(f"python {name}: {statistics.median(runs[name]):.0f} ns")
# The median of the per-turn ratios, as scripts/bench.sh gives its own.
ratio = statistics.median(p / h for p, h in zip(runs["package"], runs["by hand"]))
print(f"python package / by hand: {ratio:.3f}")
