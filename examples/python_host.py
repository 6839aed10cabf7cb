"""python_host: GetSize from Python through ctypes (Linux).

    python3 python_host.py LIBRARY PATH...
"""
import ctypes
import os
import sys


def load(library):
    lib = ctypes.CDLL(library, use_errno=True)
    lib.GetSize.argtypes = [ctypes.c_char_p]
    lib.GetSize.restype = ctypes.c_int32
    return lib


def main():
    lib = load(sys.argv[1])
    for path in sys.argv[2:]:
        # The file system's own bytes, as the command line gave them.
        size = lib.GetSize(os.fsencode(path))
        if size == -1:  # errno means something after -1 only
            print(f"{path}: not found (error {ctypes.get_errno()})")
        elif size == -2:  # 4 GiB - 2 exactly, or larger
            print(f"{path}: 4 GiB - 2 bytes or more")
        else:
            print(f"{path}: {size & 0xFFFFFFFF} bytes")


if __name__ == "__main__":
    main()
