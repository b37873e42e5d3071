#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Writes the reference tables of the ANSI code pages from Python's own codecs, which are made
# from the Unicode consortium's mapping files and share no code with the C library or with
# Windows: for each page named, 65536 bytes, the byte of every UTF-16 unit, "?" where the page
# has no byte for it. Usage: code-page-reference.py OUTPUT PAGE...
import sys

MISSING = ord("?")


def table(page):
    units = bytearray([MISSING]) * 65536
    # Downwards, so that the lowest byte wins should a page repeat a character.
    for byte in range(255, -1, -1):
        try:
            text = bytes([byte]).decode("cp%d" % page)
        except UnicodeDecodeError:
            continue
        if len(text) == 1:
            units[ord(text)] = byte
    return bytes(units)


with open(sys.argv[1], "wb") as output:
    for page in sys.argv[2:]:
        output.write(table(int(page)))
