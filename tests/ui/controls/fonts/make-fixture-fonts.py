#!/usr/bin/env python3
"""Writes the tiny TrueType fonts the font-list tests install into a private fontconfig setup.

Each glyph is a plain box, so that fontconfig counts every mapped character as covered:
  JukeletFixtureSymbol.ttf  "Jukelet Fixture Symbol": a symbol font; its only character map is the
                            symbol encoding (platform 3, encoding 0), codes F020-F07E.
  JukeletFixtureHan.ttf     "Jukelet Fixture Han": a text font without Latin letters; a Unicode map
                            (3, 1) of the space and U+4E00-U+4E3F.
  JukeletFixtureSans.ttf    "Jukelet Fixture Sans": a Latin text font; a Unicode map of U+0020-U+007E.
Run it from this folder: python3 make-fixture-fonts.py
"""
import struct

UNITS = 1000


def box_glyph():
    # One closed contour of four on-curve points; x and y as shorts.
    points = [(100, 0), (100, 700), (500, 700), (500, 0)]
    data = struct.pack(">hhhhh", 1, 100, 0, 500, 700)
    data += struct.pack(">H", 3)  # end point of the contour
    data += struct.pack(">H", 0)  # no instructions
    data += bytes([0x01] * 4)  # on curve, coordinates as shorts
    last = (0, 0)
    xs, ys = b"", b""
    for x, y in points:
        xs += struct.pack(">h", x - last[0])
        ys += struct.pack(">h", y - last[1])
        last = (x, y)
    data += xs + ys
    return data + b"\0" * (-len(data) % 4)


def cmap_format4(ranges):
    # ranges: list of (first code, last code); glyphs are numbered from 1 in that order.
    segments = []
    glyph = 1
    for first, last in ranges:
        segments.append((first, last, (glyph - first) % 65536))
        glyph += last - first + 1
    segments.append((0xFFFF, 0xFFFF, 1))
    count = len(segments)
    search = 2 ** (count.bit_length() - 1)
    selector = search.bit_length() - 1
    body = struct.pack(">HHHH", count * 2, search * 2, selector, count * 2 - search * 2)
    body += b"".join(struct.pack(">H", s[1]) for s in segments) + b"\0\0"
    body += b"".join(struct.pack(">H", s[0]) for s in segments)
    body += b"".join(struct.pack(">H", s[2]) for s in segments)
    body += b"".join(struct.pack(">H", 0) for s in segments)
    return struct.pack(">HHH", 4, 6 + len(body), 0) + body, glyph


def name_table(family):
    names = {1: family, 2: "Regular", 3: family + " Regular", 4: family, 6: family.replace(" ", "")}
    records, strings = b"", b""
    for name_id, text in names.items():
        encoded = text.encode("utf-16-be")
        records += struct.pack(">HHHHHH", 3, 1, 0x409, name_id, len(encoded), len(strings))
        strings += encoded
    return struct.pack(">HHH", 0, len(names), 6 + 12 * len(names)) + records + strings


def font(family, encoding, ranges, first, last, symbol):
    cmap_sub, glyphs = cmap_format4(ranges)
    tables = {}
    tables[b"cmap"] = struct.pack(">HHHHI", 0, 1, 3, encoding, 12) + cmap_sub
    glyph = box_glyph()
    tables[b"glyf"] = glyph * glyphs
    tables[b"loca"] = b"".join(struct.pack(">H", i * len(glyph) // 2) for i in range(glyphs + 1))
    tables[b"head"] = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0x000B,
                                  UNITS, 0, 0, 100, 0, 500, 700, 0, 8, 2, 0, 0)
    tables[b"hhea"] = struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, 800, -200, 0, 600, 100, 100, 500,
                                  1, 0, 0, 0, 0, 0, 0, 0, glyphs)
    tables[b"maxp"] = struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, glyphs, 4, 1, 0, 0, 2, 0, 0, 0, 0, 0,
                                  0, 0, 0)
    tables[b"hmtx"] = struct.pack(">Hh", 600, 100) * glyphs
    tables[b"name"] = name_table(family)
    code_pages = 0x80000000 if symbol else 0x00000001
    tables[b"OS/2"] = (struct.pack(">HhHHHhhhhhhhhhhhh", 1, 600, 400, 5, 0, 650, 700, 0, 140, 650, 700,
                                   0, 480, 50, 250, 0, 0x0800)
                       + bytes(10) + struct.pack(">IIII", 1, 0, 0, 0) + b"JUKE"
                       + struct.pack(">HHHhhhHHII", 0x0040, first, last, 800, -200, 0, 800, 200,
                                     code_pages, 0))
    tables[b"post"] = struct.pack(">IIhhIIIII", 0x00030000, 0, -100, 50, 0, 0, 0, 0, 0)

    tags = sorted(tables)
    count = len(tags)
    search = 2 ** (count.bit_length() - 1)
    out = struct.pack(">IHHHH", 0x00010000, count, search * 16, search.bit_length() - 1,
                      count * 16 - search * 16)
    offset = 12 + 16 * count
    directory, data = b"", b""
    for tag in tags:
        table = tables[tag]
        padded = table + b"\0" * (-len(table) % 4)
        checksum = sum(struct.unpack(">%dI" % (len(padded) // 4), padded)) & 0xFFFFFFFF
        directory += struct.pack(">4sIII", tag, checksum, offset + len(data), len(table))
        data += padded
    return out + directory + data


FONTS = [
    ("JukeletFixtureSymbol.ttf", "Jukelet Fixture Symbol", 0, [(0xF020, 0xF07E)], 0xF020, 0xF07E, True),
    ("JukeletFixtureHan.ttf", "Jukelet Fixture Han", 1, [(0x20, 0x20), (0x4E00, 0x4E3F)], 0x20, 0x4E3F,
     False),
    ("JukeletFixtureSans.ttf", "Jukelet Fixture Sans", 1, [(0x20, 0x7E)], 0x20, 0x7E, False),
]

if __name__ == "__main__":
    for file_name, family, encoding, ranges, first, last, symbol in FONTS:
        with open(file_name, "wb") as out:
            out.write(font(family, encoding, ranges, first, last, symbol))
