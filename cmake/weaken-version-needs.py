#!/usr/bin/env python3
"""Marks weak (VER_FLG_WEAK) each version need of a linked ELF object that
only weak references make, as the linker does not.

A weak undefined symbol may be missing where the object runs, and then
reads as null; but its version (fstatat's GLIBC_2.33, say) is still
required unconditionally, and an older C library refuses to load the
object at all. A need marked weak is optional to the loader: where the
version is missing it says nothing, and the symbols of that version stay
unbound (null). A need that any strong reference makes is left as it is.

    weaken-version-needs.py OBJECT      (in place; prints what it marked)

Only the bytes of those flags change, so running it again changes nothing.
"""
import struct
import sys

SHT_DYNSYM = 11
SHT_GNU_VERNEED = 0x6FFFFFFE
SHT_GNU_VERSYM = 0x6FFFFFFF
VER_FLG_WEAK = 0x2
STB_WEAK = 2
SHN_UNDEF = 0


def fail(message):
    sys.exit(f"weaken-version-needs.py: {message}")


def main(path):
    with open(path, "rb") as f:
        image = bytearray(f.read())
    if image[:4] != b"\x7fELF":
        fail(f"{path}: not an ELF file")
    wide = {1: False, 2: True}.get(image[4])
    order = {1: "<", 2: ">"}.get(image[5])
    if wide is None or order is None:
        fail(f"{path}: unknown ELF class or data encoding")

    def read(fmt, offset):
        return struct.unpack_from(order + fmt, image, offset)

    if wide:
        shoff, = read("Q", 0x28)
        shentsize, shnum = read("HH", 0x3A)
        section_fmt = "IIQQQQIIQQ"  # name type flags addr offset size link ...
        sym_size = 24
    else:
        shoff, = read("I", 0x20)
        shentsize, shnum = read("HH", 0x2E)
        section_fmt = "IIIIIIIIII"
        sym_size = 16
    sections = {}
    for i in range(shnum):
        fields = read(section_fmt, shoff + i * shentsize)
        sh_type, sh_offset, sh_size = fields[1], fields[4], fields[5]
        if sh_type in (SHT_DYNSYM, SHT_GNU_VERSYM, SHT_GNU_VERNEED):
            if sh_type in sections:
                fail(f"{path}: two sections of type {sh_type:#x}")
            sections[sh_type] = (sh_offset, sh_size, fields[6], fields[7])
    if SHT_GNU_VERNEED not in sections:
        return  # needs no versions at all
    if SHT_DYNSYM not in sections or SHT_GNU_VERSYM not in sections:
        fail(f"{path}: version needs without dynamic symbols or their versions")

    # For each version index: whether every symbol of it is a weak
    # reference (and that there is one).
    dynsym_offset, dynsym_size = sections[SHT_DYNSYM][:2]
    versym_offset = sections[SHT_GNU_VERSYM][0]
    all_weak = {}
    for i in range(dynsym_size // sym_size):
        at = dynsym_offset + i * sym_size
        if wide:
            _, info, _, shndx = read("IBBH", at)
        else:
            info, _, shndx = read("BBH", at + 12)
        version, = read("H", versym_offset + 2 * i)
        version &= 0x7FFF  # the hidden bit aside
        weak_ref = shndx == SHN_UNDEF and info >> 4 == STB_WEAK
        all_weak[version] = all_weak.get(version, True) and weak_ref

    # The needs: per file a Verneed (version, count, file, aux, next), per
    # version a Vernaux (hash, flags, index, name, next).
    verneed_offset, _, strtab_index, count = sections[SHT_GNU_VERNEED]
    strtab_offset = read(section_fmt, shoff + strtab_index * shentsize)[4]

    def string(offset):
        start = strtab_offset + offset
        return image[start:image.index(0, start)].decode()

    changed = False
    at = verneed_offset
    for _ in range(count):
        _, aux_count, file_name, aux, next_need = read("HHIII", at)
        aux_at = at + aux
        for _ in range(aux_count):
            _, flags, index, name, next_aux = read("IHHII", aux_at)
            if all_weak.get(index) and not flags & VER_FLG_WEAK:
                struct.pack_into(order + "H", image, aux_at + 4,
                                 flags | VER_FLG_WEAK)
                changed = True
                print(f"{path}: {string(name)} of {string(file_name)}:"
                      " only weak references, a weak need")
            aux_at += next_aux
        at += next_need

    if changed:
        with open(path, "r+b") as f:
            f.write(image)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: weaken-version-needs.py OBJECT")
    main(sys.argv[1])
