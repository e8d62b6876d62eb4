#!/usr/bin/env python3
"""Draws the module's two bitmaps: the 16x16 24-bit toolbar picture and the 32x32 8-bit logo
(light grey 0xC0C0C0 is the logo's transparent colour). Run from res/; the output is committed."""
import struct

def bmp(width, height, bpp, rows, palette=None):
    stride = ((width * bpp + 31) // 32) * 4
    pixels = b""
    for y in range(height - 1, -1, -1):  # bottom-up
        row = rows[y]
        if bpp == 24:
            line = b"".join(bytes((b, g, r)) for (r, g, b) in row)
        else:
            line = bytes(row)
        pixels += line + b"\0" * (stride - len(line))
    pal = b"".join(bytes((b, g, r, 0)) for (r, g, b) in (palette or []))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bpp, 0, len(pixels), 2835, 2835,
                       len(palette or []), 0)
    offset = 14 + len(info) + len(pal)
    head = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
    return head + info + pal + pixels

def note(size, x, y):
    """A beamed pair of eighth notes inside a size x size box: True where the note is."""
    s = size / 16.0
    def inside(cx, cy, rx, ry):
        return ((x + 0.5 - cx * s) / (rx * s)) ** 2 + ((y + 0.5 - cy * s) / (ry * s)) ** 2 <= 1
    heads = inside(4.5, 12.5, 2.3, 1.7) or inside(11.5, 11, 2.3, 1.7)
    stem1 = 6.0 * s <= x + 0.5 <= 7.2 * s and 3.5 * s <= y + 0.5 <= 12.5 * s
    stem2 = 13.0 * s <= x + 0.5 <= 14.2 * s and 2.0 * s <= y + 0.5 <= 11.0 * s
    # the beam rises from the first stem to the second
    t = (x + 0.5 - 6.0 * s) / (8.2 * s)
    beam = 0 <= t <= 1 and (3.5 - 1.5 * t) * s <= y + 0.5 <= (5.5 - 1.5 * t) * s
    return heads or stem1 or stem2 or beam

# Toolbar: a blue disc with a white note, on the toolbar's grey.
rows = []
for y in range(16):
    row = []
    for x in range(16):
        d = ((x - 7.5) ** 2 + (y - 7.5) ** 2) ** 0.5
        if note(16, x, y):
            row.append((255, 255, 255))
        elif d <= 7.6:
            row.append((0x1E, 0x6F, 0xD9))
        else:
            row.append((0xC0, 0xC0, 0xC0))
    rows.append(row)
open("toolbar.bmp", "wb").write(bmp(16, 16, 24, rows))

# Logo: palette index 0 is the transparent light grey; 1 the disc; 2 the note; 3 the rim.
palette = [(0xC0, 0xC0, 0xC0), (0x1E, 0x6F, 0xD9), (0xFF, 0xFF, 0xFF), (0x12, 0x3F, 0x7A)]
palette += [(0, 0, 0)] * (256 - len(palette))
rows = []
for y in range(32):
    row = []
    for x in range(32):
        d = ((x - 15.5) ** 2 + (y - 15.5) ** 2) ** 0.5
        if note(32, x, y):
            row.append(2)
        elif d <= 14.2:
            row.append(1)
        elif d <= 15.6:
            row.append(3)
        else:
            row.append(0)
    rows.append(row)
open("logo.bmp", "wb").write(bmp(32, 32, 8, rows, palette))
