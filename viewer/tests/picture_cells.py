#!/usr/bin/env python3
"""Checks the colours of character cells in a picture boardlst-view drew (--png).

usage: picture_cells.py PICTURE.png CHECK...
A CHECK is ROW:FIRST-LAST:FOREGROUND:BACKGROUND, rows and columns counted from 0, colours as
RRGGBB, e.g. 3:5-74:FFFF55:0000AA (cells 5 to 74 of row 3 in yellow on blue); a FOREGROUND of
"none" means blank cells, "solid" cells of one colour only, given as BACKGROUND (full blocks).

The picture is 80 cells wide, each 8 pixels wide and 16 high, with no margin. The font draws in
pure colours, so in each cell the background is its most frequent colour and the foreground the
other one; every pixel of the checked cells must be one of the two.
Uses the standard library only (zlib for the PNG data)."""
import collections
import struct
import sys
import zlib

CELL_WIDTH = 8
CELL_HEIGHT = 16
COLUMNS = 80


def read_png(path):
    """The pixels as rows of (r, g, b); reads 8-bit RGB and RGBA and 1-8 bit palette PNGs."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG file")
    pos, chunks, header, palette = 8, [], None, []
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            chunks.append(body)
        elif kind == b"IEND":
            break
    width, height, depth, colour_type, _, _, interlace = header
    if interlace != 0:
        raise SystemExit(f"{path}: interlaced PNG is not read")
    if colour_type == 3:
        bits, channels = depth, 1
    elif colour_type in (2, 6) and depth == 8:
        bits, channels = 8 * {2: 3, 6: 4}[colour_type], {2: 3, 6: 4}[colour_type]
    else:
        raise SystemExit(f"{path}: colour type {colour_type}, depth {depth} is not read")
    stride = (width * bits + 7) // 8
    step = max(1, bits // 8)  # bytes a pixel, for the filters
    raw = zlib.decompress(b"".join(chunks))
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            upper_left = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - upper_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - upper_left)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else
                                      upper_left)) & 255
        if colour_type == 3:
            per_byte = 8 // depth
            mask = (1 << depth) - 1
            row = []
            for x in range(width):
                byte = line[x // per_byte]
                shift = 8 - depth * (x % per_byte + 1)
                row.append(palette[(byte >> shift) & mask])
            rows.append(row)
        else:
            rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return rows


def hex_colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def main():
    pixels = read_png(sys.argv[1])
    if len(pixels[0]) != COLUMNS * CELL_WIDTH or len(pixels) % CELL_HEIGHT:
        raise SystemExit(f"{sys.argv[1]}: {len(pixels[0])}x{len(pixels)} is no picture of "
                         f"{COLUMNS} columns of {CELL_WIDTH}x{CELL_HEIGHT} cells")
    failures = 0
    for check in sys.argv[2:]:
        row, cols, fg, bg = check.split(":")
        first, last = (int(c) for c in cols.split("-"))
        y0 = int(row) * CELL_HEIGHT
        counts = collections.Counter(
            p for y in range(y0, y0 + CELL_HEIGHT)
            for p in pixels[y][first * CELL_WIDTH:(last + 1) * CELL_WIDTH])
        background = counts.most_common(1)[0][0]
        others = [c for c in counts if c != background]
        foreground = others[0] if len(others) == 1 else None
        if fg in ("none", "solid"):
            ok = background == hex_colour(bg) and not others
        else:
            ok = background == hex_colour(bg) and foreground == hex_colour(fg)
        shown = ",".join("%02X%02X%02X" % c for c in others) or "-"
        print(f"{'ok  ' if ok else 'FAIL'} {check}: foreground {shown}, "
              f"background {'%02X%02X%02X' % background}")
        failures += not ok
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
