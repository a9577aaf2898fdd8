#!/usr/bin/env python3
"""Round trip of the export through standard parsers.

For the example setups and for boards with awkward texts (quotes, commas, line feeds, carriage
returns, control bytes, code page 437 characters) under sorted and unsorted, coded and plain
configurations: builds the list, exports JSON and CSV, reads them with Python's json and csv
modules, and checks that the boards, rebuilt from the exported fields, are the list's record and
info lines, every one of them, in the list's order.

usage: export_round_trip_test.py BOARDLST SOURCE_DIR
"""
import csv
import json
import pathlib
import shutil
import subprocess
import sys
import tempfile

BOARDLST = sys.argv[1]
SOURCE = pathlib.Path(sys.argv[2])
CRLF = b"\r\n"

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


def cp437(text):
    # The export gives byte 127 as the PC's house; Python's codec knows it as DEL.
    return text.replace("\u2302", "\x7f").encode("cp437")


def config_lines(directory):
    return (directory / "boardlst.cfg").read_bytes().split(CRLF)


def record_line(board, flag_keys):
    line = (board["name"].ljust(24) + "  " + board["phone"] + "  " + board["software"].ljust(18)
            + "  " + board["baud"].ljust(5))
    for key in flag_keys:
        line += "  " + board["flags"][key]
    return cp437(line)[:77]


def board_block(board, flag_keys, text_mode, info_colour):
    """The bytes of a board in the list after its row colour: record line and info lines."""
    block = record_line(board, flag_keys) + CRLF
    for k, info in enumerate(board["info"]):
        label = b" Info -" if k == 0 else b"       "
        if text_mode:
            block += label + cp437(info) + CRLF
        else:
            block += b"@07@" + label + info_colour + cp437(info) + CRLF
    return block


def run(directory, *arguments):
    return subprocess.run([BOARDLST, *arguments], cwd=directory, capture_output=True)


def round_trip(name, directory):
    listed = run(directory, "--export", "json")
    check(listed.returncode == 0 and listed.stderr == b"", f"{name}: export failed {listed}")
    check(not (directory / "boardlst.lst").exists(), f"{name}: the export made a list")
    data = json.loads(listed.stdout.decode("utf-8"))
    csv_run = run(directory, "--export", "csv", "-o", "boards.csv")
    check(csv_run.returncode == 0, f"{name}: csv export failed {csv_run}")
    built = run(directory)
    check(built.returncode == 0, f"{name}: the run failed {built.stderr}")
    the_list = (directory / "boardlst.lst").read_bytes()

    lines = config_lines(directory)
    text_mode = lines[2].upper() == b"T"
    info_colour = b"@0" + lines[20] + b"@"
    flag_keys = list(data["boards"][0]["flags"]) if data["boards"] else []
    boards = data["boards"]
    check(len(boards) > 0, f"{name}: no boards exported")
    # Every board has exactly one first info line, so their number is the list's board count.
    check(the_list.count(b" Info -") == len(boards),
          f"{name}: the list has {the_list.count(b' Info -')} boards, the export {len(boards)}")
    at = 0
    for position, board in enumerate(boards, start=1):
        check(board["position"] == position, f"{name}: position {board['position']} at {position}")
        block = board_block(board, flag_keys, text_mode, info_colour)
        found = the_list.find(block, at)
        if not check(found >= 0, f"{name}: board {position} not next in the list: {block!r}"):
            break
        at = found + len(block)

    with open(directory / "boards.csv", newline="", encoding="utf-8") as file:
        rows = list(csv.reader(file))
    reach_keys = ["phoneAnswer", "connection", "host", "port"]
    check(rows[0] == ["position", "node", "name", "phone", "software", "baud", *flag_keys, "info",
                      *reach_keys], f"{name}: csv header {rows[0]}")
    check(len(rows) == len(boards) + 1, f"{name}: {len(rows) - 1} csv rows")
    for row, board in zip(rows[1:], boards):
        expected = [str(board["position"]), str(board["node"]), board["name"], board["phone"],
                    board["software"], board["baud"], *(board["flags"][k] for k in flag_keys),
                    " ".join(info for info in board["info"] if info),
                    *("" if board[k] is None else str(board[k]) for k in reach_keys)]
        check(board["phoneAnswer"].startswith(board["phone"]),
              f"{name}: the whole phone answer {board['phoneAnswer']!r} is not the list's and more")
        check(row == expected, f"{name}: csv row {row!r} is not {expected!r}")
    raw = (directory / "boards.csv").read_bytes()
    check(raw.endswith(CRLF), f"{name}: csv does not end in CR LF")


def answers(boards):
    lines = []
    for board in boards:
        name, phone, software, baud, flags, infos = board
        lines.append(b"-" * 40)
        lines += [b"[Ref:009] " + name, b"[Ref:010] " + phone, b"[Ref:011] " + software,
                  b"[Ref:012] " + baud]
        lines += [b"[Ref:01%d] " % (3 + i) + bytes([flag]) for i, flag in enumerate(flags)]
        lines += [b"[Ref:02%d] " % (4 + k) + info for k, info in enumerate(infos)]
    return CRLF.join(lines) + CRLF


AWKWARD_NODE_1 = [
    (b'Say "Hi", Bob', b"555-\x82\xcd", b"Line\n\rTwo", b"\x01\x1b", b'Y,"N',
     [b"Tab\there, DEL \x7f", b"\xb0\xb1\xb2 art"]),
    (b"Caf\x82 \"Noir\"", b"413-555-0101", b"PCBench", b"14400", b"YNYN", [b"One, two", b""]),
    (b"Zed\nthe end", b"508-555-0199", b"Wildfox!", b"2400", b"NNNY", [b"\xc9\xcd\xbb box", b"x"]),
]
AWKWARD_NODE_2 = [
    (b"Alpha \x8e\x99\x9a", b"617-555-0111", b"Renovate", b"9600", b"YYYY", [b'"quoted"', b"a,b"]),
    (b"mid\x7fboard", b"", b"", b"", b"", [b"", b"only the second"]),
]

CONFIGS = {
    "coded unsorted": {},
    "coded sorted by name": {23: b"SN"},
    "coded sorted by software, pages of two": {17: b"H", 18: b"2", 19: b"2", 23: b"SS"},
    "text sorted by name": {3: b"T", 23: b"SN"},
    "text unsorted": {3: b"T"},
}


def config(changes):
    lines = [b"Host BBS", b"ANSWER05.001", b"C", b"9", b"E", b"B", b"F", b"3", b"B", b"N",
             b"Off line", b"Games", b"Files", b"Adult", b"2", b"205", b"N", b"", b"", b"2", b"A",
             b"N", b"N"]
    for number, text in changes.items():
        lines[number - 1] = text
    return CRLF.join(lines) + CRLF


def main():
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        for example in ("demo", "text"):
            directory = scratch / example
            shutil.copytree(SOURCE / "examples" / example, directory)
            round_trip(f"example {example}", directory)
        for name, changes in CONFIGS.items():
            directory = scratch / name.replace(" ", "-").replace(",", "")
            directory.mkdir()
            (directory / "boardlst.cfg").write_bytes(config(changes))
            (directory / "ANSWER05.001").write_bytes(answers(AWKWARD_NODE_1))
            (directory / "ANSWER05.002").write_bytes(answers(AWKWARD_NODE_2))
            round_trip(name, directory)
    for failure in failures:
        print(failure)
    if failures:
        sys.exit(1)
    print("export round trip: all boards as the list shows them")


main()
