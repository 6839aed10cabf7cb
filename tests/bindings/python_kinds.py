"""The wheel takes a path as str, bytes and os.PathLike alike, refuses a
NUL inside, and gives the reason of the last call in last_error, not an
earlier one's: ENOENT after a pattern that matches nothing, after a file
used as a folder (ENOTDIR).
python_kinds.py, in the host table's folder."""
import errno
import pathlib

import getsize

failures = 0
for name in ("plain.txt", "café.txt", "日本語.txt", "two_gib", "no-such-file"):
    answers = [getsize.get_size(p) for p in
               (name, name.encode(), pathlib.Path(name), pathlib.PurePath(name))]
    if len(set(answers)) != 1:
        print(f"FAIL: {name}: str, bytes, Path and PurePath give {answers}")
        failures += 1
for bad in ("plain.txt\0.txt", b"plain.txt\0"):
    try:
        getsize.get_size(bad)
        print(f"FAIL: {bad!r} was passed, NUL and all")
        failures += 1
    except ValueError:
        pass
getsize.get_size("plain.txt/x")
getsize.get_size("no-match-*.none")
if getsize.last_error() != errno.ENOENT:  # ENOTDIR, left over
    print(f"FAIL: last_error() is {getsize.last_error()} after no match")
    failures += 1
print(f"path kinds: {failures} failed")
