#!/usr/bin/env python3
"""Writes the small art fixtures the viewer's pictures are compared with the reference renderer
on (reference_test.sh). Each shows one convention of the terminals BBS art is drawn for; those
named differs-* show where the viewer differs from the reference on purpose (see the viewer's
README). All names and texts are invented. Run it from this folder."""

ESC = b"\x1b["
CRLF = b"\r\n"


def sauce(ice):
    """A SAUCE record for 80-column ANSI art, with a Ctrl-Z before it."""
    record = bytearray(b"SAUCE00")
    record += b"Harbour Lights".ljust(35) + b"Ada Quill".ljust(20) + b"Lantern".ljust(20)
    record += b"20260101"
    record += (0).to_bytes(4, "little") + bytes([1, 1]) + (80).to_bytes(2, "little")
    record += (25).to_bytes(2, "little") + bytes(4) + bytes([0, 1 if ice else 0])
    record += b"IBM VGA".ljust(22, b"\0")
    assert len(record) == 128
    return b"\x1a" + bytes(record)


FIXTURES = {
    # 80 characters fill a row and move the cursor to the next at once: CR LF then leaves an
    # empty row. A line of 200 characters wraps twice.
    "wrap-80.ans": b"=" * 80 + CRLF + b"after an empty row" + CRLF + b"harbour " * 25 + CRLF
    + b"end",
    # A move forward that reaches or passes the right edge goes on at the start of the next row.
    "forward-edge.ans": ESC + b"75Cabcd" + ESC + b"10Cnext" + CRLF + ESC + b"78C" + ESC
    + b"1Cz" + ESC + b"3Cy" + CRLF + b"ab" + ESC + b"200Cc",
    # Rows scrolled in at the bottom are black, also when a row wraps in a coloured background.
    "scroll-black.ans": b"".join(ESC + b"0;41m" + b"%02d" % row + b"\xb1" * 83 + ESC + b"0m" + CRLF
                                 for row in range(30)),
    # 24-bit colours: ESC[1;R;G;Bt the foreground, ESC[0;R;G;Bt the background; SGR 0 ends both,
    # a colour number replaces them, bold ends the foreground and blink the background.
    "truecolour.ans": ESC + b"1;255;128;0tamber" + ESC + b"0;0;40;90t on navy" + ESC
    + b"0m plain " + ESC + b"1;10;200;120t" + ESC + b"31mred again" + CRLF + ESC
    + b"0;30;30;30t" + b"\xdb\xb2\xb1\xb0 shades on grey" + ESC + b"1;200;200;10t yellow"
    + ESC + b"1m bold ends it" + ESC + b"44m" + ESC + b"0;30;30;30t on grey" + ESC
    + b"5m blink ends it" + ESC + b"0m",
    # 24-bit black is black; the reference takes it for no 24-bit colour and shows the palette's.
    "differs-truecolour-black.ans": ESC + b"1;31m" + ESC + b"0;78;81;63t" + ESC
    + b"1;0;0;0tblack on olive" + ESC + b"0m",
    # Reverse video swaps 24-bit colours like any others; the reference drops the background.
    "differs-reverse-truecolour.ans": ESC + b"31m" + ESC + b"0;30;30;30tgrey " + ESC
    + b"7mreversed" + ESC + b"0m",
    # Colours: bright, blink (a bright background with iCE colours, which the SAUCE asks for),
    # and faint (SGR 2), which the PC has no colour for and changes nothing.
    "sauce-ice.ans": ESC + b"0;1;33;44mlantern " + ESC + b"5;31mblinks bright" + ESC
    + b"2m faint stays " + ESC + b"0;2;32mgreen" + CRLF + sauce(ice=True),
    "sauce-blink.ans": ESC + b"0;5;37;41mno iCE: blink" + ESC + b"0m" + CRLF + sauce(ice=False),
    # Saved and restored cursor, positions and moves within the screen.
    "cursor.ans": ESC + b"2J" + ESC + b"3;10HBox" + ESC + b"s" + ESC + b"5;1H" + ESC
    + b"1;36m\xc9\xcd\xcd\xbb" + ESC + b"u" + b"!" + ESC + b"2B" + ESC + b"4Ddown" + ESC
    + b"A" + ESC + b"0mup",
    # Erase with the pen's background: the reference never fills erased cells.
    "differs-erase-background.ans": ESC + b"44mblue row" + ESC + b"K" + CRLF + ESC + b"0m"
    + b"next",
    # ESC[nG, to column n: the reference does not know it and loses the byte after it.
    "differs-column.ans": b"name" + ESC + b"20Gphone" + ESC + b"40Gbaud",
    # Positions outside the caller's 80x25 screen stop at its edge; the reference draws on a
    # canvas without a bottom, and goes on past the right edge.
    "differs-outside-screen.ans": ESC + b"2J" + ESC + b"3;10Htop" + ESC + b"28;10Hbelow"
    + ESC + b"5;90Hright",
    # ESC[nS and ESC[nT scroll the screen up and down; the reference does not know them.
    "differs-scroll.ans": b"first\r\nsecond" + ESC + b"S third" + ESC + b"2Tfourth",
    # Tab goes to the next multiple of 8 and backspace steps back, as on a terminal; the
    # reference moves a tab 8 columns on and draws backspace as its glyph.
    "differs-tab-backspace.ans": b"a\tb\x08c",
    # A clear in the middle: the viewer's picture keeps the screen before it above (a list is
    # one long document); the reference starts its picture again.
    "differs-clear.ans": b"first screen" + CRLF + ESC + b"2Jsecond screen",
    # A lone CR returns to the start of the row; the reference passes over it.
    "differs-lone-cr.ans": b"xxxxx\rHello",
    # A caller's hostile answer: a title write, a position report request and a key
    # reassignment are taken whole; the reference shows parts of them.
    "differs-hostile.ans": b"Evil" + ESC + b"5m Board" + CRLF + b"\x1b]0;pwned\x07" + ESC
    + b"6n" + ESC + b'0;68;"DEL *.*";13pX',
}

for name, data in FIXTURES.items():
    with open(name, "wb") as f:
        f.write(data)
