#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Prints the version resource of a Windows program as the PE file holds it: the file and
# product versions of its fixed part (VS_FIXEDFILEINFO), then each of the named texts.
# Usage: version-resource.py PROGRAM.exe [NAME...]; reads the bytes itself, runs nothing.
import struct
import sys

FIXED_SIGNATURE = 0xFEEF04BD


def fixed_versions(data):
    at = data.find(struct.pack("<I", FIXED_SIGNATURE))
    if at < 0:
        sys.exit("no VS_FIXEDFILEINFO in the file")
    _, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", data, at)

    def dotted(ms, ls):
        return "%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)

    return dotted(file_ms, file_ls), dotted(product_ms, product_ls)


# A String entry: wLength, wValueLength (in characters), wType 1, the key with its zero,
# padding to four bytes from the entry's start, then the value.
def text(data, name):
    key = (name + "\0").encode("utf-16-le")
    start = 0
    while True:
        at = data.find(key, start)
        if at < 0:
            return None
        entry = at - 6
        if entry >= 0 and entry % 2 == 0:
            _, value_length, kind = struct.unpack_from("<3H", data, entry)
            if kind == 1 and value_length > 0:
                value_at = at + len(key)
                value_at += (4 - (value_at - entry) % 4) % 4
                value = data[value_at:value_at + 2 * value_length].decode("utf-16-le")
                return value.rstrip("\0")
        start = at + 2


data = open(sys.argv[1], "rb").read()
file_version, product_version = fixed_versions(data)
print(file_version)
print(product_version)
for name in sys.argv[2:]:
    print("%s=%s" % (name, text(data, name)))
