#!/usr/bin/env python3
"""Gives a DLL's export table the ordinal base of its lowest ordinal.

lld 16 always writes ordinal base 0 and leaves slot 0 empty, so a DLL whose
one export is ordinal 1 lists two functions. This drops the empty leading
slots: the base rises, the function table starts later, and each name's
index into it falls by as much. Nothing else in the image moves.
    pe_ordinal_base.py DLL
"""
import struct
import sys


def main(path):
    with open(path, "r+b") as f:
        image = bytearray(f.read())
        pe = struct.unpack_from("<I", image, 0x3C)[0]
        sections, optional_size = struct.unpack_from("<2xH12xH", image, pe + 4)
        optional = pe + 24
        magic = struct.unpack_from("<H", image, optional)[0]
        directories = optional + (96 if magic == 0x10B else 112)
        export_rva = struct.unpack_from("<I", image, directories)[0]

        def offset(rva):
            table = optional + optional_size
            for i in range(sections):
                size, address, _, raw = struct.unpack_from(
                    "<4I", image, table + 40 * i + 8)
                if address <= rva < address + size:
                    return raw + rva - address
            sys.exit(f"{path}: RVA {rva:#x} is in no section")

        exports = offset(export_rva)
        base, functions, names, eat, _, ordinals = struct.unpack_from(
            "<6I", image, exports + 16)
        empty = 0
        while empty < functions and struct.unpack_from(
                "<I", image, offset(eat) + 4 * empty)[0] == 0:
            empty += 1
        if empty == 0:
            return
        if empty == functions:
            sys.exit(f"{path}: no export")
        struct.pack_into("<2I", image, exports + 16, base + empty,
                         functions - empty)
        struct.pack_into("<I", image, exports + 28, eat + 4 * empty)
        for i in range(names):
            at = offset(ordinals) + 2 * i
            index = struct.unpack_from("<H", image, at)[0]
            struct.pack_into("<H", image, at, index - empty)
        f.seek(0)
        f.write(image)


if __name__ == "__main__":
    main(sys.argv[1])
