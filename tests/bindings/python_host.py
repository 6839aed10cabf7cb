"""The host table through the wheel: python python_host.py PATH..."""
import sys

import getsize

for path in sys.argv[1:]:
    try:
        size = getsize.get_size(path)
    except UnicodeEncodeError:
        print(f"{path}: not in the ANSI code page")
        continue
    if size == -1:
        print(f"{path}: not found (error {getsize.last_error()})")
    elif size == getsize.AT_LEAST_4_GIB_LESS_2:
        print(f"{path}: 4 GiB - 2 bytes or more")
    else:
        print(f"{path}: {size} bytes")
