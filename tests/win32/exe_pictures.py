#!/usr/bin/env python3
"""The pictures inside KOMAYUKI.exe: one zlib stream which, inflated by
Python's zlib, is every embedded file byte for byte, one after another; and
no file is in the program uncompressed as well.

usage: exe_pictures.py KOMAYUKI.exe FILE...
"""
import sys
import zlib


def main():
    program = open(sys.argv[1], "rb").read()
    files = [open(path, "rb").read() for path in sys.argv[2:]]
    whole = b"".join(files)
    found = None
    at = program.find(b"\x78\xda")
    while at >= 0 and found is None:
        inflater = zlib.decompressobj()
        try:
            out = inflater.decompress(program[at:], len(whole) + 1)
            if inflater.eof and out == whole:
                found = at
        except zlib.error:
            pass
        at = program.find(b"\x78\xda", at + 1)
    if found is None:
        print(f"FAIL: no zlib stream in {sys.argv[1]} inflates to the {len(files)} files", file=sys.stderr)
        return 1
    for path, data in zip(sys.argv[2:], files):
        if data[:256] in program:
            print(f"FAIL: {path} is in the program uncompressed", file=sys.stderr)
            return 1
    print(f"the program's pictures: {len(whole)} bytes of {len(files)} files, deflated at offset {found}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
