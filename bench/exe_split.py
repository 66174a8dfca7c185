#!/usr/bin/env python3
"""What the bytes of KOMAYUKI.exe are made of, from the linker's map
(-Wl,-Map): the embedded pictures, the runtime's libraries one by one, the
program's own code, the import tables; the rest of the file (headers,
resources, relocations, alignment) is what the sections do not account for.

usage: exe_split.py KOMAYUKI.map KOMAYUKI.exe
"""
import os
import re
import sys

# Input sections that end up in the file (.bss takes no bytes there).
IN_FILE = re.compile(r"^\.(text|data|rdata|eh_frame|pdata|xdata|idata|CRT|tls|gcc_except_table)")
LINE = re.compile(r"^ (\S+)?\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$")
IMPORT_LIBS = re.compile(r"lib(kernel32|user32|gdi32|winmm|msvcrt|advapi32|shell32|ole32|oleaut32|"
                         r"comdlg32|winspool|uuid|dwmapi|shcore|ntdll)\.a")


def kind(source):
    name = os.path.basename(source)
    if "embedded_data" in name:
        return "pictures (embedded)"
    if not source.startswith("/"):
        return "own code and data"
    if IMPORT_LIBS.search(name):
        return "import tables"
    for lib, label in (("libstdc++", "runtime: libstdc++"), ("libsupc++", "runtime: libstdc++"),
                       ("libgcc", "runtime: libgcc"), ("pthread", "runtime: winpthread")):
        if lib in name:
            return label
    return "runtime: mingw-w64 CRT"


def main():
    map_file, exe = sys.argv[1], sys.argv[2]
    sizes = {}
    pending = None
    started = False
    for line in open(map_file, encoding="utf-8", errors="replace"):
        if line.startswith("Linker script and memory map"):
            started = True
            continue
        if not started:
            continue
        line = line.rstrip("\n")
        m = LINE.match(line)
        if m and (m.group(1) or pending):
            section = m.group(1) or pending
            pending = None
            if IN_FILE.match(section) and not m.group(4).startswith("*"):
                size = int(m.group(3), 16)
                sizes[kind(m.group(4))] = sizes.get(kind(m.group(4)), 0) + size
            continue
        # A long section name stands alone; its address and size follow.
        pending = line.split()[0] if re.match(r"^ \.\S+$", line) else None
    total = os.path.getsize(exe)
    print(f"{'KOMAYUKI.exe (bytes)':<44} {total:>9}")
    for label in sorted(sizes):
        print(f"  {label:<42} {sizes[label]:>9}")
    print(f"  {'headers, resources, relocations, padding':<42} {total - sum(sizes.values()):>9}")


if __name__ == "__main__":
    sys.exit(main())
