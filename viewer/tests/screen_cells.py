#!/usr/bin/env python3
"""Checks the colours of character cells in a screenshot of a boardlst-view web page.

usage: screen_cells.py SHOT.png CHECK...
A CHECK is ROW:FIRST-LAST:FOREGROUND:BACKGROUND, rows and columns counted from 0, colours as
RRGGBB, e.g. 10:0-11:00AAAA:000000 (cells 0 to 11 of row 10 in cyan on black); a FOREGROUND of
"none" means blank cells.

The screen is found as the box of the page's black (000000) pixels; cells are 20 pixels high (the
page's line height) and a 80th of the screen's inner width wide (8 pixels of padding on each side).
In each band of cells the background is the most frequent colour. Glyph edges are blends of the
two colours, while the strokes themselves are drawn in the pure colour: the foreground is the
colour furthest from the background among those that cover a fair share of the glyph pixels. A
background is drawn over the font's height, a little less than the line's, so the band leaves out
the top and bottom two pixel rows of the cells.
Uses the standard library only (zlib for the PNG data)."""
import collections
import struct
import sys
import zlib

PADDING = 8
LINE_HEIGHT = 20
COLUMNS = 80
TOLERANCE = 6
SHARE = 0.1


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG file")
    pos, chunks, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        elif kind == b"IEND":
            break
    width, height, depth, colour_type, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour_type)
    if depth != 8 or channels is None or interlace != 0:
        raise SystemExit(f"{path}: only 8-bit RGB or RGBA PNG without interlace is read")
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            upper_left = previous[i - channels] if i >= channels else 0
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
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return rows


def screen_box(pixels):
    ys = [y for y, row in enumerate(pixels) if (0, 0, 0) in row]
    if not ys:
        raise SystemExit("no black screen on the page")
    xs = [x for x, p in enumerate(pixels[ys[0]]) if p == (0, 0, 0)]
    return xs[0], ys[0], xs[-1] + 1


def distance(colour, other):
    return sum(abs(a - b) for a, b in zip(colour, other))


def near(colour, expected):
    return all(abs(a - b) <= TOLERANCE for a, b in zip(colour, expected))


def hex_colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def main():
    pixels = read_png(sys.argv[1])
    left, top, right = screen_box(pixels)
    cell_width = (right - left - 2 * PADDING) / COLUMNS
    failures = 0
    for check in sys.argv[2:]:
        row, cols, fg, bg = check.split(":")
        first, last = (int(c) for c in cols.split("-"))
        y0 = top + PADDING + int(row) * LINE_HEIGHT
        x0 = round(left + PADDING + first * cell_width)
        x1 = round(left + PADDING + (last + 1) * cell_width)
        counts = collections.Counter(p for y in range(y0 + 2, y0 + LINE_HEIGHT - 2)
                                     for p in pixels[y][x0:x1])
        background = counts.most_common(1)[0][0]
        glyph = {c: n for c, n in counts.items() if not near(c, background)}
        share = sum(glyph.values()) * SHARE
        candidates = [c for c, n in glyph.items() if n >= share]
        foreground = max(candidates, key=lambda c: distance(c, background), default=None)
        if fg == "none":
            ok = near(background, hex_colour(bg)) and foreground is None
        else:
            ok = near(background, hex_colour(bg)) and foreground is not None and near(
                foreground, hex_colour(fg))
        shown = "-" if foreground is None else "%02X%02X%02X" % foreground
        print(f"{'ok  ' if ok else 'FAIL'} {check}: foreground {shown}, "
              f"background {'%02X%02X%02X' % background}")
        failures += not ok
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
