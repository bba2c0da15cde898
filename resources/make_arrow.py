#!/usr/bin/env python3
"""Draws the combo boxes' down arrow (arrow-down.png, and arrow-down@2x.png for dense screens).

A filled triangle, antialiased by 4x4 supersampling; written with the standard library only.
"""
import os
import struct
import zlib

COLOUR = (0x55, 0x60, 0x6E)


def inside(x, y, w, h):
    # triangle with corners (0, 0), (w, 0), (w / 2, h)
    if y < 0 or y > h:
        return False
    half = (w / 2) * (1 - y / h)
    return abs(x - w / 2) <= half


def draw(w, h):
    rows = []
    for py in range(h):
        row = bytearray([0])  # filter type none
        for px in range(w):
            hits = sum(inside(px + (i + 0.5) / 4, py + (j + 0.5) / 4, w, h) for i in range(4) for j in range(4))
            row += bytes(COLOUR) + bytes([round(255 * hits / 16)])
        rows.append(bytes(row))
    return b"".join(rows)


def png(w, h, data):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(data, 9)) + chunk(b"IEND", b"")


here = os.path.dirname(os.path.abspath(__file__))
for name, scale in (("arrow-down.png", 1), ("arrow-down@2x.png", 2)):
    with open(os.path.join(here, name), "wb") as out:
        out.write(png(10 * scale, 6 * scale, draw(10 * scale, 6 * scale)))
