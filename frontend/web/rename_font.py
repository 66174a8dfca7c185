#!/usr/bin/env python3
"""Renames the page's font cut from IPA P Mincho.

A font derived from an IPA font may not carry "IPA" in its name (the IPA
Font License, section 3.1); the copyright notice and the licence records
stay as they are.

usage: rename_font.py FONT.woff2
"""
import sys

from fontTools.ttLib import TTFont

FAMILY = "KOMAYUKI Mincho"
POSTSCRIPT = "KOMAYUKIMincho-Regular"


def main(path):
    # The build's time is not written into the font: the same sources give the same bytes.
    font = TTFont(path, recalcTimestamp=False)
    names = font["name"]
    version = names.getDebugName(5) or ""
    for record in list(names.names):
        if record.nameID in (1, 4, 16, 18, 21):
            record.string = FAMILY
        elif record.nameID == 3:
            record.string = f"{FAMILY} {version}".strip()
        elif record.nameID == 6:
            record.string = POSTSCRIPT
    left = [r.toUnicode() for r in names.names if r.nameID not in (0, 13, 14)]
    if any("IPA" in text for text in left):
        sys.exit(f"rename_font.py: a name of {path} still says IPA")
    font.save(path)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
