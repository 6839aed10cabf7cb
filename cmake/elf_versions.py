#!/usr/bin/env python3
"""The dynamic symbols of an ELF object and the symbol versions it needs,
read from its bytes, with its machine and the libraries it needs: the one
ELF reader, for the step after the glibc link (unversion-weak-refs.py)
and for the checks of what ships.

    elf_versions.py OBJECT

prints its machine as forms.txt's elf column has it ("machine 62/64/lsb":
the header's number, class and byte order), each library it needs
("needed libc.so.6"), each version need ("need FILE VERSION" and "weak" where so marked),
each undefined symbol ("undefined NAME VERSION|-" and "weak" where it is a
weak reference; "-": it carries no version) and the newest glibc version
needed ("newest-glibc 2.17", or "-").
"""
import struct
import sys
from collections import namedtuple

SHT_DYNAMIC = 6
SHT_DYNSYM = 11
DT_NEEDED = 1
SHT_GNU_VERNEED = 0x6FFFFFFE
SHT_GNU_VERSYM = 0x6FFFFFFF
VER_FLG_WEAK = 0x2
VER_NDX_GLOBAL = 1  # a symbol without a version
STB_WEAK = 2
SHN_UNDEF = 0

# index: the version's number in the symbols' version table; at: where its
# record (Vernaux) starts; link_at: the field that leads to that record
# (its file's Verneed vn_aux, or the record before it's vna_next); file_at:
# its file's Verneed.
Need = namedtuple("Need", "file version weak index at link_at file_at")
# version: the version's name, or None (index: its number); versym_at:
# where that number is.
Symbol = namedtuple("Symbol",
                    "name name_at undefined weak version index versym_at")


class ElfError(Exception):
    pass


class Elf:
    def __init__(self, image, path="ELF object"):
        self.image, self.path = image, path
        if image[:4] != b"\x7fELF":
            raise ElfError(f"{path}: not an ELF file")
        wide = {1: False, 2: True}.get(image[4])
        self.order = {1: "<", 2: ">"}.get(image[5])
        if wide is None or self.order is None:
            raise ElfError(f"{path}: unknown ELF class or data encoding")
        machine, = self.read("H", 18)
        self.machine = f"{machine}/{64 if wide else 32}/{'lsb' if image[5] == 1 else 'msb'}"
        if wide:
            shoff, = self.read("Q", 0x28)
            shentsize, shnum = self.read("HH", 0x3A)
            section_fmt = "IIQQQQIIQQ"  # name type flags addr offset size link info
            sym_size = 24
        else:
            shoff, = self.read("I", 0x20)
            shentsize, shnum = self.read("HH", 0x2E)
            section_fmt = "IIIIIIIIII"
            sym_size = 16
        headers = [self.read(section_fmt, shoff + i * shentsize)
                   for i in range(shnum)]
        sections = {}
        for h in headers:
            if h[1] in (SHT_DYNAMIC, SHT_DYNSYM, SHT_GNU_VERSYM, SHT_GNU_VERNEED):
                if h[1] in sections:
                    raise ElfError(f"{path}: two sections of type {h[1]:#x}")
                sections[h[1]] = h
        self.needs, self.symbols, self.needed = [], [], []
        if SHT_DYNAMIC in sections:
            dynamic = sections[SHT_DYNAMIC]
            self.strtab = headers[dynamic[6]][4]
            entry = "qq" if wide else "ii"
            for at in range(dynamic[4], dynamic[4] + dynamic[5], 16 if wide else 8):
                tag, value = self.read(entry, at)
                if tag == 0:
                    break
                if tag == DT_NEEDED:
                    self.needed.append(self.string(value))
        if SHT_DYNSYM not in sections:
            return
        dynsym = sections[SHT_DYNSYM]
        self.strtab = headers[dynsym[6]][4]

        names = {}
        if SHT_GNU_VERNEED in sections:
            # Per file a Verneed (version, count, file, aux, next), per
            # version a Vernaux (hash, flags, index, name, next).
            at = sections[SHT_GNU_VERNEED][4]
            for _ in range(sections[SHT_GNU_VERNEED][7]):
                _, count, file_name, aux, next_need = self.read("HHIII", at)
                link_at, aux_at = at + 8, at + aux
                for _ in range(count):
                    _, flags, index, name, next_aux = self.read("IHHII", aux_at)
                    need = Need(self.string(file_name), self.string(name),
                                bool(flags & VER_FLG_WEAK), index & 0x7FFF,
                                aux_at, link_at, at)
                    self.needs.append(need)
                    names[need.index] = need.version
                    link_at, aux_at = aux_at + 12, aux_at + next_aux
                at += next_need
        versym = sections.get(SHT_GNU_VERSYM)
        if self.needs and versym is None:
            raise ElfError(f"{path}: version needs without symbol versions")
        for i in range(1, dynsym[5] // sym_size):  # the first is null
            at = dynsym[4] + i * sym_size
            if wide:
                name, info, _, shndx = self.read("IBBH", at)
            else:
                name, = self.read("I", at)
                info, _, shndx = self.read("BBH", at + 12)
            versym_at = versym[4] + 2 * i if versym else None
            index = self.read("H", versym_at)[0] & 0x7FFF if versym else 0
            self.symbols.append(Symbol(
                self.string(name), self.strtab + name, shndx == SHN_UNDEF,
                info >> 4 == STB_WEAK, names.get(index), index, versym_at))

    def read(self, fmt, at):
        return struct.unpack_from(self.order + fmt, self.image, at)

    def write(self, fmt, at, *values):
        struct.pack_into(self.order + fmt, self.image, at, *values)

    def string(self, offset):
        start = self.strtab + offset
        return self.image[start:self.image.index(0, start)].decode()

    def undefined(self):
        return [s for s in self.symbols if s.undefined]


def glibc_version(name):
    """(2, 17) for GLIBC_2.17; None for any other version's name."""
    if not name.startswith("GLIBC_2."):
        return None
    try:
        return tuple(int(part) for part in name[len("GLIBC_"):].split("."))
    except ValueError:
        return None


def newest_glibc(elf):
    """The newest glibc version the object needs, weak needs too (a missing
    one, though optional, makes the loader warn), or None."""
    return max(filter(None, (glibc_version(n.version) for n in elf.needs)),
               default=None)


def load(path):
    with open(path, "rb") as f:
        return Elf(bytearray(f.read()), path)


def main(path):
    elf = load(path)
    print("machine", elf.machine)
    for name in elf.needed:
        print("needed", name)
    for need in elf.needs:
        print("need", need.file, need.version, *(["weak"] if need.weak else []))
    for symbol in elf.undefined():
        print("undefined", symbol.name, symbol.version or "-",
              *(["weak"] if symbol.weak else []))
    newest = newest_glibc(elf)
    print("newest-glibc", ".".join(map(str, newest)) if newest else "-")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: elf_versions.py OBJECT")
    try:
        main(sys.argv[1])
    except (ElfError, OSError) as e:
        sys.exit(f"elf_versions.py: {e}")
