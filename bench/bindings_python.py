"""The wheel against the same call by hand (ctypes, as
examples/python_host.py makes it) and Python's own ways, in turns.
    bindings_python.py LIBRARY FILE PATTERN   (run by the venv's Python)"""
import ctypes
import glob
import os
import sys

import getsize
from bindings_turns import run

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


run("python", "plain", 2000, getsize.get_size, path, {
    "by hand (ctypes)": by_hand,
    "os.stat(p).st_size": lambda p: os.stat(p).st_size,
    "os.path.getsize": os.path.getsize,
})
run("python", "pattern", 20, getsize.get_size, pattern, {
    "by hand (ctypes)": by_hand,
    "glob.iglob, os.stat": own_glob,
})
