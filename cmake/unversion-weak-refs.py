#!/usr/bin/env python3
"""Takes the version off each weak reference of a linked ELF object whose
version only weak references need, and drops that need, as no linker does.

A weak undefined symbol may be missing where the object runs, and then
reads as null. But while it carries a version (fstatat's GLIBC_2.33, say)
the object needs that version: unmet, it stops an older C library from
loading the object at all, and even marked weak it makes the loader warn
at the start of every program linked to the object. A reference without a
version needs none: a C library that has the symbol binds its default
version, one that has not leaves it null, and neither says a word. A need
that any strong reference makes is left as it is.

    unversion-weak-refs.py OBJECT      (in place; prints what it changed)

Only bytes of the version tables change, so running it again changes
nothing.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import elf_versions  # noqa: E402


def weak_only(elf):
    """The first need whose symbols are all weak references, and those."""
    for need in elf.needs:
        users = [s for s in elf.symbols if s.index == need.index]
        if users and all(s.undefined and s.weak for s in users):
            return need, users
    return None, None


def unlink(elf, need):
    """Takes the need's record out of its file's list."""
    next_aux, = elf.read("I", need.at + 12)
    count, = elf.read("H", need.file_at + 2)
    if count == 1:
        raise elf_versions.ElfError(
            f"{elf.path}: {need.version} is all it needs of {need.file}")
    link, = elf.read("I", need.link_at)
    # The field before points to this record; now to the one after, if any.
    if next_aux:
        elf.write("I", need.link_at, link + next_aux)
    elif need.link_at == need.file_at + 8:
        raise elf_versions.ElfError(f"{elf.path}: {need.file}'s list is cut")
    else:
        elf.write("I", need.link_at, 0)
    elf.write("H", need.file_at + 2, count - 1)
    elf.image[need.at:need.at + 16] = bytes(16)


def main(path):
    elf = elf_versions.load(path)
    changed = False
    while True:
        need, users = weak_only(elf)
        if need is None:
            break
        for symbol in users:
            elf.write("H", symbol.versym_at, elf_versions.VER_NDX_GLOBAL)
        unlink(elf, need)
        changed = True
        print(f"{path}: {need.version} of {need.file}: only weak references"
              f" ({' '.join(s.name for s in users)}), now without a version")
        elf = elf_versions.Elf(elf.image, path)
    if changed:
        with open(path, "r+b") as f:
            f.write(elf.image)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: unversion-weak-refs.py OBJECT")
    try:
        main(sys.argv[1])
    except elf_versions.ElfError as e:
        sys.exit(f"unversion-weak-refs.py: {e}")
