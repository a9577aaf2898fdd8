#!/usr/bin/env python3
"""Synthetic host-board answer files for the benchmark.

Writes N boards spread over K node answer files (ANSWER05.001, ANSWER05.002, ...), the way a
host board's questionnaire writes them: a line of dashes before every board, then the tagged
answers, CR LF line ends. About a fifth of the answers are missing or empty, names repeat often
and the flags take few values, so a sort meets many equal keys.

    gen_answers.py DIR BOARDS NODES [--interleaved | --full-width] [--seed S]

--interleaved gives one node file whose board names, in file order, alternate between the upper
and the lower half of the names (larger names at odd positions, smaller at even ones): with a
power of two boards every gap of the sort but the last is even, so only the last pass mixes them.

--full-width gives the largest board the list holds: every answer present and as long as its
field keeps (name 24, phone 12, software 18, baud 5, four flags, four info texts of 69).
"""
import argparse
import os
import random

SEPARATOR = b"-" * 78

WORDS = [
    b"Pirate's", b"Cove", b"Sandy", b"Neck", b"Exchange", b"Lighthouse", b"Harbor", b"Lights",
    b"Dark", b"Side", b"Moon", b"The", b"Byte", b"Bucket", b"Silicon", b"Swamp", b"Cape", b"Cod",
    b"Connection", b"North", b"Shore", b"Data", b"Link", b"Twilight", b"Zone", b"Night", b"Owl",
    b"Software", b"Shack", b"Crystal", b"Palace", b"Rusty", b"Anchor", b"Keystone", b"Tavern",
    b"Wizard's", b"Tower", b"Granite", b"State", b"Files", b"Board", b"BBS", b"Online", b"Depot",
]
SOFTWARE = [
    b"PCBench 15.2", b"PCBench 15.22", b"Wildfox! 4", b"Wildfox! 3.91", b"RemoteAccord 2.02",
    b"Maxwell 2.02", b"Spitwire 3.5", b"Searchlamps 3.0", b"TBQS 2.2", b"Renovate", b"Telebird",
    b"WXQV 4.24", b"Major BBS 6.25", b"GAP 6.0", b"Synchrofax 2.1", b"Opal-CBCS",
]
BAUDS = [b"300", b"1200", b"2400", b"9600", b"14400", b"16800", b"19200", b"28800", b"38400"]
FLAGS = [b"Y", b"N", b"Y", b"N", b"y", b"n", b"Y"]
INFO_WORDS = [
    b"shareware", b"FideNet", b"RIME", b"echoes", b"QWK", b"mail", b"doors", b"games", b"new",
    b"callers", b"get", b"60", b"minutes", b"on", b"the", b"first", b"call.", b"CD-ROMs", b"online",
    b"since", b"1989,", b"three", b"gigs", b"of", b"files", b"and", b"Internet", b"e-mail.",
]


def answer(tag, text, rnd):
    """An answer line, or None (missing) or an empty answer about a fifth of the time."""
    roll = rnd.random()
    if roll < 0.1:
        return None
    if roll < 0.2:
        return tag + b" "
    return tag + b" " + text


def pool_of_names(rnd, count):
    names = []
    for _ in range(count):
        name = b" ".join(rnd.choice(WORDS) for _ in range(rnd.randint(1, 4)))
        names.append(name[:30])  # some longer than the 24 characters the list keeps
    return names


def phone(rnd):
    return b"%03d-555-%04d" % (rnd.choice([508, 617, 781, 978, 413, 401, 603]), rnd.randint(0, 9999))


def info(rnd):
    text = b" ".join(rnd.choice(INFO_WORDS) for _ in range(rnd.randint(2, 11)))
    return text[:69]


def board_lines(rnd, name):
    lines = [SEPARATOR, answer(b"[Ref:009]", name, rnd),
             answer(b"[Ref:010]", phone(rnd), rnd),
             answer(b"[Ref:011]", rnd.choice(SOFTWARE), rnd),
             answer(b"[Ref:012]", rnd.choice(BAUDS), rnd)]
    for tag in (b"[Ref:013]", b"[Ref:014]", b"[Ref:015]", b"[Ref:016]"):
        lines.append(answer(tag, rnd.choice(FLAGS), rnd))
    lines.append(answer(b"[Ref:024]", info(rnd), rnd))
    lines.append(answer(b"[Ref:025]", info(rnd), rnd))
    return b"".join(line + b"\r\n" for line in lines if line is not None)


def fit(text, width):
    """text repeated or cut to exactly width characters."""
    return (text * (width // len(text) + 1))[:width]


def full_width_lines(rnd, name):
    lines = [SEPARATOR, b"[Ref:009] " + fit(name + b" ", 24), b"[Ref:010] " + phone(rnd),
             b"[Ref:011] " + fit(rnd.choice(SOFTWARE) + b" ", 18),
             b"[Ref:012] " + rnd.choice([b"14400", b"16800", b"19200", b"28800", b"38400"])]
    for tag in (b"[Ref:013]", b"[Ref:014]", b"[Ref:015]", b"[Ref:016]"):
        lines.append(tag + b" " + rnd.choice(FLAGS))
    for tag in (b"[Ref:024]", b"[Ref:025]", b"[Ref:026]", b"[Ref:027]"):
        lines.append(tag + b" " + fit(info(rnd) + b" ", 69))
    return b"".join(line + b"\r\n" for line in lines)


def generate(directory, boards, nodes, interleaved=False, seed=1995, full_width=False):
    rnd = random.Random(seed)
    make_board = full_width_lines if full_width else board_lines
    if interleaved:
        half = boards // 2
        high = [b"Zulu Board %06d" % i for i in range(boards - half)]
        low = [b"Alpha Board %06d" % i for i in range(half)]
        rnd.shuffle(high)
        rnd.shuffle(low)
        names = [high[i // 2] if i % 2 == 0 else low[i // 2] for i in range(boards)]
    else:
        pool = pool_of_names(rnd, max(1, boards // 20))  # each name about twenty times
        names = rnd.choices(pool, k=boards)
    os.makedirs(directory, exist_ok=True)
    per_node = -(-boards // nodes)
    paths = []
    for node in range(1, nodes + 1):
        path = os.path.join(directory, "ANSWER05.%03d" % node)
        chunk = names[(node - 1) * per_node:node * per_node]
        with open(path, "wb") as out:
            pieces = []
            for name in chunk:
                pieces.append(make_board(rnd, name))
                if len(pieces) >= 4096:
                    out.write(b"".join(pieces))
                    pieces.clear()
            out.write(b"".join(pieces))
        paths.append(path)
    return paths


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("directory")
    parser.add_argument("boards", type=int)
    parser.add_argument("nodes", type=int)
    parser.add_argument("--interleaved", action="store_true")
    parser.add_argument("--full-width", action="store_true")
    parser.add_argument("--seed", type=int, default=1995)
    args = parser.parse_args()
    generate(args.directory, args.boards, args.nodes, args.interleaved, args.seed,
             args.full_width)


if __name__ == "__main__":
    main()
