#!/usr/bin/env python3
"""A copy of a shared object as a C library older than some versions sees
it: each weak version need named is renamed to a version no C library has
(GLIBC_2.30 to GLIBX_2.30), so that the loader leaves its symbols unbound,
as one without that version does.

    hide_version_needs.py OBJECT COPY VERSION...
"""
import struct
import sys

SHT_GNU_VERNEED = 0x6FFFFFFE
VER_FLG_WEAK = 0x2


def elf_hash(name):
    h = 0
    for byte in name:
        h = ((h << 4) + byte) & 0xFFFFFFFF
        g = h & 0xF0000000
        if g:
            h ^= g >> 24
        h &= ~g & 0xFFFFFFFF
    return h


def main(source, copy, versions):
    image = bytearray(open(source, "rb").read())
    order = {1: "<", 2: ">"}[image[5]]
    wide = image[4] == 2
    read = lambda fmt, at: struct.unpack_from(order + fmt, image, at)
    if wide:
        shoff, = read("Q", 0x28)
        shentsize, shnum = read("HH", 0x3A)
        section_fmt = "IIQQQQIIQQ"
    else:
        shoff, = read("I", 0x20)
        shentsize, shnum = read("HH", 0x2E)
        section_fmt = "IIIIIIIIII"
    headers = [read(section_fmt, shoff + i * shentsize) for i in range(shnum)]
    verneed = next(h for h in headers if h[1] == SHT_GNU_VERNEED)
    strtab = headers[verneed[6]][4]
    left = set(versions)
    at = verneed[4]
    for _ in range(verneed[7]):
        _, aux_count, _, aux, next_need = read("HHIII", at)
        aux_at = at + aux
        for _ in range(aux_count):
            _, flags, _, name, next_aux = read("IHHII", aux_at)
            start = strtab + name
            text = bytes(image[start:image.index(0, start)])
            if text.decode() in left:
                if not flags & VER_FLG_WEAK:
                    sys.exit(f"{source}: the need of {text.decode()} is not weak")
                hidden = text.replace(b"GLIBC_", b"GLIBX_", 1)
                image[start:start + len(hidden)] = hidden
                struct.pack_into(order + "I", image, aux_at, elf_hash(hidden))
                left.discard(text.decode())
            aux_at += next_aux
        at += next_need
    if left:
        sys.exit(f"{source}: needs none of {' '.join(sorted(left))}")
    open(copy, "wb").write(image)


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit("usage: hide_version_needs.py OBJECT COPY VERSION...")
    main(sys.argv[1], sys.argv[2], sys.argv[3:])
