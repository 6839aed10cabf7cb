"""The wheel takes a path as str, bytes and os.PathLike alike, and refuses
a NUL inside. (Each reason, after the row before's, is the host table's.)
python_kinds.py, in the host table's folder."""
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
print(f"path kinds: {failures} failed")
