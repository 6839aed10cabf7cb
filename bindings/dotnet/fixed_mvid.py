"""Gives an assembly the module id (MVID) of its own contents: mcs draws
a random one, the only byte that differs between two builds.
    fixed_mvid.py ASSEMBLY"""
import hashlib
import struct
import sys


def file_offset(image, rva):
    pe = struct.unpack_from("<I", image, 0x3C)[0]
    sections, optional_size = struct.unpack_from("<H12xH", image, pe + 6)
    table = pe + 24 + optional_size
    for i in range(sections):
        size, address, _, raw = struct.unpack_from("<IIII", image, table + 40 * i + 8)
        if address <= rva < address + size:
            return rva - address + raw
    raise ValueError(f"RVA {rva:#x} is in no section")


def guid_heap(image):
    pe = struct.unpack_from("<I", image, 0x3C)[0]
    magic = struct.unpack_from("<H", image, pe + 24)[0]
    directories = pe + 24 + (96 if magic == 0x10B else 112)
    cli = file_offset(image, struct.unpack_from("<I", image, directories + 14 * 8)[0])
    root = file_offset(image, struct.unpack_from("<I", image, cli + 8)[0])
    if image[root:root + 4] != b"BSJB":
        raise ValueError("no metadata root")
    version_length = struct.unpack_from("<I", image, root + 12)[0]
    at = root + 16 + version_length
    streams = struct.unpack_from("<H", image, at + 2)[0]
    at += 4
    for _ in range(streams):
        offset, size = struct.unpack_from("<II", image, at)
        name = image[at + 8:image.index(b"\0", at + 8)]
        at += 8 + (len(name) + 4) // 4 * 4
        if name == b"#GUID":
            return root + offset, size
    raise ValueError("no #GUID stream")


def main(path):
    with open(path, "rb") as f:
        image = bytearray(f.read())
    heap, size = guid_heap(image)
    if size != 16:  # the MVID alone
        raise ValueError(f"#GUID holds {size} bytes, not one GUID")
    image[heap:heap + 16] = bytes(16)
    image[heap:heap + 16] = hashlib.sha256(image).digest()[:16]
    with open(path, "wb") as f:
        f.write(image)


if __name__ == "__main__":
    main(sys.argv[1])
