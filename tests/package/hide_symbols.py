#!/usr/bin/env python3
"""A copy of a shared object as a C library without some symbols sees it:
each weak reference named, which must carry no version, is renamed to a
name no C library has (getdents64 to Xetdents64), so that the loader
leaves it null, as one without that symbol does (glibc before 2.30 for
getdents64).

    hide_symbols.py OBJECT COPY SYMBOL...
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "cmake"))
import elf_versions  # noqa: E402


def main(source, copy, names):
    elf = elf_versions.load(source)
    taken = [(s.name_at, s.name_at + len(s.name.encode())) for s in elf.symbols]
    for name in names:
        symbol = next((s for s in elf.undefined() if s.name == name), None)
        if symbol is None:
            sys.exit(f"{source}: no reference to {name}")
        if not symbol.weak or symbol.version is not None:
            sys.exit(f"{source}: {name} is no weak reference without a version")
        start, end = symbol.name_at, symbol.name_at + len(name.encode())
        # A name the linker let another share the end of would change too.
        if sum(1 for a, b in taken if a < end and start < b) != 1:
            sys.exit(f"{source}: the name {name} is shared")
        elf.image[start:start + 1] = b"X"
    with open(copy, "wb") as f:
        f.write(elf.image)


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit("usage: hide_symbols.py OBJECT COPY SYMBOL...")
    main(sys.argv[1], sys.argv[2], sys.argv[3:])
