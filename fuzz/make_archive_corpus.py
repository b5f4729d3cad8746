#!/usr/bin/env python3
"""Writes the crafted seeds of the archive fuzzer into fuzz/corpus/archive/.

Each seed is a small ARJ file, whole or damaged, for one rule of the header
search and the header checks. Archives made by the real arj sit beside them
(arj-*.arj) and are kept as they are.
"""
import os
import struct
import zlib

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "archive")


def basic(name, flags=0x10, data_size=0, host=0, file_type=0, first_size=30, comment=b""):
    fixed = bytearray(first_size)
    fixed[0] = first_size
    fixed[1], fixed[2] = 11, 1
    if first_size > 3:
        fixed[3] = host
    if first_size > 4:
        fixed[4] = flags
    if first_size > 6:
        fixed[6] = file_type
    if first_size >= 16:
        fixed[12:16] = struct.pack("<I", data_size)
    return bytes(fixed) + name + b"\0" + comment + b"\0"


def header(block, extended=()):
    out = b"\x60\xea" + struct.pack("<H", len(block)) + block + struct.pack("<I", zlib.crc32(block))
    for e in extended:
        out += struct.pack("<H", len(e)) + e + struct.pack("<I", zlib.crc32(e))
    return out + b"\0\0"


def main_header():
    return header(basic(b"TEST.ARJ", file_type=2, first_size=34))


def entry(name, data=b"x", **fields):
    return header(basic(name, data_size=len(data), **fields)) + data


END = b"\x60\xea\0\0"


def archive(names):
    return main_header() + b"".join(entry(n) for n in names) + END


def broken_crc(h):
    size = struct.unpack("<H", h[2:4])[0]
    b = bytearray(h)
    b[4 + size] ^= 0x55
    return bytes(b)


EXAMPLE = [b"A.TXT", b"SUB/B.TXT", b"SUB/DEEP/C.TXT", b"D.TXT"]


def seeds():
    ex = archive(EXAMPLE)
    yield "example", ex
    yield "empty-archive", main_header() + END
    yield "end-marker-only", END
    yield "beyond-25000", b"z" * 25010 + ex
    yield "false-pair-stub", b"MZ\x60\xea\x10\x00" + b"q" * 16 + b"\x78\x56\x34\x12" + b"z" * 64 + ex
    yield "decoy-size-2601", b"\x60\xea" + struct.pack("<H", 2601) + b"z" * 40 + ex
    yield "decoy-valid-crc", header(basic(b"DECOY")) + b"junk" + ex
    yield "decoy-past-end", b"\x60\xea" + struct.pack("<H", 2600) + main_header() + entry(b"A.TXT") + END
    yield "pair-beyond-limit-bad-crc", b"z" * 25001 + b"\x60\xea\x05\x00ABCDE\0\0\0\0junk" + ex
    yield "last-candidate-then-end", b"z" * 25000 + b"\x60\xea\x01\x00Z\0\0\0\0" + END
    yield "b-2600", header(basic(b"T.ARJ", comment=b"c" * (2600 - 38))) + header(
        basic(b"BIG.TXT", comment=b"c" * (2600 - 40))) + END
    yield "b-2601-entry", main_header() + b"\x60\xea" + struct.pack("<H", 2601) + b"z" * 2610
    yield "b-65535-entry", main_header() + b"\x60\xea\xff\xff" + b"z" * 64
    yield "wrong-crc", main_header() + broken_crc(entry(b"A.TXT")) + END
    yield "wrong-main-crc", broken_crc(main_header()) + entry(b"A.TXT") + entry(b"B.TXT") + END
    yield "wrong-id", main_header() + b"\x61\xea" + entry(b"A.TXT")[2:] + END
    ext = header(basic(b"A.TXT"), [b"ext"])
    bad_ext = bytearray(ext)
    bad_ext[-3] ^= 0x55
    yield "bad-extended-crc", main_header() + bytes(bad_ext) + END
    yield "slash-flags", main_header() + entry(b"SUB/B.TXT") + entry(b"SUB/C.TXT", flags=0) + entry(
        b"SUB/D.TXT", flags=0, host=2) + END
    yield "main-b-zero", b"\x60\xea\0\0" + b"z" * 10 + ex
    yield "basic-1-to-29", main_header() + b"".join(header(bytes(n)) for n in range(1, 30)) + END
    beyond = bytearray(40)
    beyond[0] = 200
    yield "name-offset-beyond", main_header() + header(bytes(beyond)) + END
    full = bytearray(b"A" * 2600)
    full[12:16] = b"\0\0\0\0"
    yield "name-without-zero", main_header() + header(bytes(full)) + END
    yield "name-over-511", main_header() + entry(b"n" * 600) + END
    yield "extended-1", main_header() + header(basic(b"A.TXT"), [b"e"]) + END
    plain = basic(b"A.TXT")
    yield "extended-65535-past-end", main_header() + b"\x60\xea" + struct.pack("<H", len(plain)) + plain + \
        struct.pack("<I", zlib.crc32(plain)) + b"\xff\xffshort"
    yield "extended-2000-tiny", main_header() + header(basic(b"A.TXT"), [b"t"] * 2000) + END
    yield "data-past-end", main_header() + header(basic(b"A.TXT", data_size=1000)) + b"x" + END
    yield "data-ffffffff", main_header() + header(basic(b"A.TXT", data_size=0xFFFFFFFF)) + b"x" + END
    yield "no-end-marker", main_header() + entry(b"A.TXT")
    yield "hostile-names", archive([b"../x", b"a//b", b"ctl\x01\x07", b"\x1b[31mred", b"\xc3\x28",
                                    b"\x82\x94", b"SUB/", b"/abs", b"a\\b/c", b"A" * 40 + b"/f"])
    yield "many-directories", archive([b"D%d/F" % i for i in range(40)] + [b"F%d" % i for i in range(40)])
    deep = b"".join(b"LEVEL%dAB/" % i for i in range(10))
    yield "deep-directory", archive([deep + b"DEEP.TXT", deep[:-1]])
    # Cuts of one archive with a comment and an extended header at interesting places.
    whole = main_header() + header(basic(b"SUB/A.TXT", data_size=3, comment=b"a comment"),
                                   [b"ext1", b"e2"]) + b"abc" + entry(b"B.TXT", b"defg") + END
    for cut in (1, 3, 5, 20, len(main_header()) - 2, len(main_header()) + 1, len(main_header()) + 3,
                len(main_header()) + 30, len(whole) - 30, len(whole) - 12, len(whole) - 6, len(whole) - 2):
        yield "cut-%d" % cut, whole[:cut]


def main():
    os.makedirs(HERE, exist_ok=True)
    for name, data in seeds():
        with open(os.path.join(HERE, "seed-" + name + ".arj"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
