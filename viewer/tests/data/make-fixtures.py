#!/usr/bin/env python3
"""Writes the list files the viewer's tests read: a coded list and a text list laid out the way
boardlst writes them (CR LF line ends, code page 437 bytes), and a file of odd bytes and codes.

The files are kept in the repository; run this only to change them, then regenerate the goldens
(viewer/tests/update-goldens.sh)."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CRLF = b"\r\n"
DOUBLE_RULE = bytes([205]) * 77
SINGLE_RULE = bytes([196]) * 77

BOARDS = [  # name, phone, software, baud, four flags, info
    ("The Keep BBS", "503-555-0142", "GateKeeper 2", "14400", "X", "", "X", "",
     "Fidonet 1:105/42 & 3 GB of <files>"),
    ("Mail@Home", "503-555-0199", "NodeRunner 1.1", "9600", "X", "X", "", "", "QWK mail, 40 doors"),
    ("Crossroads Caf\x82", "503-555-0117", "GateKeeper 2", "2400", "", "X", "X", "X", ""),
    ("Night Owl", "503-555-0166", "Spitwire 3.5", "28800", "X", "", "", "X", "Open 22:00-06:00"),
]

LEGEND = b"Flags: B = Baud   O = Off line   G = Games   F = Files   A = Adult"
HEADER = (b"BBS Name" + b" " * 18 + b"Phone #" + b" " * 7 + b"Software" + b" " * 12 + b"B" +
          b" " * 6 + b"O  G  F  A")
TITLE = b"The Keep BBS  List of BBS's"
CREDIT = b"Board list made by BOARDLST" + b" " * 46 + b"v2.1"
INVITATION = b"SysOp's... Press <Q> on the Main Menu, then fill out questionnair number 5"
assert len(HEADER) == 77 and len(CREDIT) == 77


def record_line(board):
    name, phone, software, baud, f1, f2, f3, f4, _ = board
    line = (name.ljust(24) + "  " + phone + "  " + software.ljust(18) + "  " + baud.ljust(5) +
            "  " + f1 + "  " + f2 + "  " + f3 + "  " + f4)
    return line.encode("latin-1")[:77]


def info_line(board, coded):
    text = board[8].encode("latin-1")
    return b"@07@ Info -@0A@" + text if coded else b" Info -" + text


def coded_list():
    lines = [b"@CLS@@0F@" + DOUBLE_RULE, b"@0E@" + TITLE, b"@0F@" + DOUBLE_RULE, b"", b"",
             b"@02@" + LEGEND, b"", b"@0D@" + HEADER, b""]
    for row, board in enumerate(BOARDS, start=1):
        lines.append(info_line(board, True))
        if row == 3:  # the repeated page header before the third record line
            lines += [b"@02@" + LEGEND, b"@0D@" + HEADER, b""]
        lines.append((b"@03@" if row % 2 else b"@0B@") + record_line(board))
    lines += [b"", b"@PAUSE@",
              b"@1E@  The Blue Zone BBS  *  503-555-0101  *  open 24 hours  @07@",
              b"@4F@ " + bytes([219, 178, 177, 176]) + b" No fees, no ratios " +
              bytes([176, 177, 178, 219]) + b" @07@",
              b"@PAUSE@",
              b"@0F@" + DOUBLE_RULE, b"@0E@" + INVITATION, b"@0F@" + SINGLE_RULE,
              b"@0E@" + CREDIT, b"@0F@" + DOUBLE_RULE, b""]
    return CRLF.join(lines) + CRLF


def text_list():
    lines = [DOUBLE_RULE, TITLE, DOUBLE_RULE, b"", LEGEND, b"", HEADER, b""]
    for board in BOARDS:
        lines += [info_line(board, False), record_line(board)]
    lines += [b"", DOUBLE_RULE, CREDIT, DOUBLE_RULE, b""]
    return CRLF.join(lines) + CRLF


def oddities():
    # The PC's glyphs; backspace, tab, LF, CR, Ctrl-Z and escape are the terminal's controls.
    controls = bytes(b for b in range(1, 32) if b not in (8, 9, 10, 13, 26, 27))
    return b"".join([
        b"@0@ @000@ @0G@ @cls@ @Pause@ @PAUSE @ @@0C@after a lone mark" + CRLF,
        b"@1e@lower-case digits@4f@red back@00@black on black@8F@bright back@F0@" + CRLF,
        b"still in the last colour@07@" + CRLF,
        b"<b>&amp; \"double\" 'single'</b>" + CRLF,
        b"nul[" + bytes([0]) + b"] controls[" + controls + b"] del[" + bytes([127]) + b"]" + CRLF,
        b"an escape sequence sets a colour: " + bytes([27]) + b"[1;31mred" + bytes([27]) + b"[m"
        + b" a foreign one leaves no trace:" + bytes([27]) + b"[?25l" + CRLF,
        b"tab[\t] backspace[x\b]" + CRLF,
        b"lone LF\nlone CR\rLF CR\n\r",
        b"mid-line@CLS@after the clear" + CRLF,
        b"@PAUSE@@PAUSE@two pauses" + CRLF,
        b"last line without line end" + bytes([26]) + b"after Ctrl-Z: never shown" + CRLF,
    ])


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


write("coded.lst", coded_list())
write("text.lst", text_list())
write("oddities.lst", oddities())
