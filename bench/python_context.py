"""Python's ways to the same answer, for context: os.path.getsize, and
GetSize through ctypes.   python_context.py LIBRARY PATH"""
import ctypes
import os
import statistics
import sys
import timeit

library, path = sys.argv[1], sys.argv[2]
lib = ctypes.CDLL(library)
lib.GetSize.argtypes = [ctypes.c_char_p]
lib.GetSize.restype = ctypes.c_int32
raw = os.fsencode(path)

for name, call in (("os.path.getsize", lambda: os.path.getsize(path)),
                   ("ctypes GetSize", lambda: lib.GetSize(raw))):
    runs = timeit.repeat(call, number=2000, repeat=15)
    print(f"{name} {statistics.median(runs) / 2000 * 1e9:.0f}")
