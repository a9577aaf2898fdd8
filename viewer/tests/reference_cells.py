#!/usr/bin/env python3
"""Compares two pictures of 80-column text, cell by cell: boardlst-view's (--png) and the
reference renderer's (ansilove) of the same file.

usage: reference_cells.py VIEWER.png REFERENCE.png [--least PERCENT] [--show N]
Each picture is cut into 8x16-pixel cells; two cells agree when every pixel does, so the glyph
and both colours are the same as far as anyone can see (a blank's foreground is invisible and
not compared). A picture shorter than the other is taken as black below its end. Prints the share
of cells that agree and the first N that do not (row and column from 0, with the colours each
cell holds); exits 1 when the share is below PERCENT (default 100)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from picture_cells import CELL_HEIGHT, CELL_WIDTH, COLUMNS, read_png  # noqa: E402

BLANK = ((0, 0, 0),) * (CELL_WIDTH * CELL_HEIGHT)


def cells(path):
    pixels = read_png(path)
    if len(pixels[0]) != COLUMNS * CELL_WIDTH or len(pixels) % CELL_HEIGHT:
        raise SystemExit(f"{path}: {len(pixels[0])}x{len(pixels)} is no picture of "
                         f"{COLUMNS} columns of {CELL_WIDTH}x{CELL_HEIGHT} cells")
    rows = []
    for top in range(0, len(pixels), CELL_HEIGHT):
        band = pixels[top:top + CELL_HEIGHT]
        rows.append([tuple(p for line in band for p in line[x:x + CELL_WIDTH])
                     for x in range(0, COLUMNS * CELL_WIDTH, CELL_WIDTH)])
    return rows


def colours(cell):
    return "/".join(sorted({"%02X%02X%02X" % p for p in cell}))


def main():
    args = sys.argv[1:]
    least, show = 100.0, 10
    if "--least" in args:
        i = args.index("--least")
        least = float(args[i + 1])
        del args[i:i + 2]
    if "--show" in args:
        i = args.index("--show")
        show = int(args[i + 1])
        del args[i:i + 2]
    viewer, reference = cells(args[0]), cells(args[1])
    height = max(len(viewer), len(reference))
    differing = []
    for r in range(height):
        for c in range(COLUMNS):
            mine = viewer[r][c] if r < len(viewer) else BLANK
            theirs = reference[r][c] if r < len(reference) else BLANK
            if mine != theirs:
                differing.append((r, c, mine, theirs))
    total = height * COLUMNS
    share = 100.0 * (total - len(differing)) / total
    print(f"{share:.2f}% of {total} cells agree ({len(viewer)} rows, reference "
          f"{len(reference)} rows)")
    for r, c, mine, theirs in differing[:show]:
        print(f"  {r}:{c} viewer {colours(mine)} reference {colours(theirs)}")
    sys.exit(0 if share >= least else 1)


if __name__ == "__main__":
    main()
