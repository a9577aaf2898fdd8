#!/usr/bin/env python3
"""Checks the colours of character cells in a tmux pane captured with `capture-pane -e -p`.

usage: pane_cells.py CAPTURE CHECK...
A CHECK is ROW:FIRST-LAST:FOREGROUND:BACKGROUND, rows and columns counted from 0, colours as the
SGR numbers the terminal holds (97, 44; "default" for the terminal's own colour). Every non-blank
cell in the range must have those colours, and there must be at least one. A CHECK of
ROW:TEXT=... asks that the row starts with that text instead (blanks at its end ignored).

The capture gives each row's text with the SGR sequences that change the colour, carried over
from row to row, so the rows are read in order keeping the colour in force."""
import re
import sys

SGR = re.compile(r"\x1b\[([0-9;]*)m")


def read_cells(text):
    fg, bg = "default", "default"
    rows = []
    for line in text.split("\n"):
        cells, pos = [], 0
        for match in SGR.finditer(line):
            cells += [(c, fg, bg) for c in line[pos:match.start()]]
            pos = match.end()
            params = [int(p) if p else 0 for p in match.group(1).split(";")]
            i = 0
            while i < len(params):
                p = params[i]
                if p == 0:
                    fg, bg = "default", "default"
                elif 30 <= p <= 37 or 90 <= p <= 97:
                    fg = str(p)
                elif p == 39:
                    fg = "default"
                elif 40 <= p <= 47 or 100 <= p <= 107:
                    bg = str(p)
                elif p == 49:
                    bg = "default"
                elif p in (38, 48) and i + 2 < len(params) and params[i + 1] == 5:
                    if p == 38:
                        fg = "5;" + str(params[i + 2])
                    else:
                        bg = "5;" + str(params[i + 2])
                    i += 2
                i += 1
        cells += [(c, fg, bg) for c in line[pos:]]
        rows.append(cells)
    return rows


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        rows = read_cells(f.read())
    failures = 0
    for check in sys.argv[2:]:
        row_text, rest = check.split(":", 1)
        row = rows[int(row_text)] if int(row_text) < len(rows) else []
        shown = "".join(c for c, _, _ in row).rstrip()
        if rest.startswith("TEXT="):
            ok = shown.startswith(rest[5:]) and (rest[5:] != "" or shown == "")
            print(f"{'ok  ' if ok else 'FAIL'} row {row_text} {rest!r}: {shown!r}")
        else:
            cols, fg, bg = rest.split(":")
            first, last = (int(c) for c in cols.split("-"))
            cells = [cell for cell in row[first:last + 1] if cell[0] != " "]
            wrong = [cell for cell in cells if (cell[1], cell[2]) != (fg, bg)]
            ok = bool(cells) and not wrong
            seen = sorted({(f, b) for _, f, b in cells})
            print(f"{'ok  ' if ok else 'FAIL'} {check}: {len(cells)} cells in {seen}")
        failures += not ok
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
