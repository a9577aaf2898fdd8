#!/usr/bin/env python3
"""Reads an art file's SAUCE record (the last 128 bytes, from "SAUCE00").

usage: sauce_flags.py --ice FILE     exits 0 when the record asks for iCE colours, 1 otherwise
       sauce_flags.py --show FILE    prints the title, the artist, the group and the width"""
import sys


def record(path):
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 128 or not data[-128:].startswith(b"SAUCE00"):
        return None
    return data[-128:]


def main():
    mode, path = sys.argv[1], sys.argv[2]
    sauce = record(path)
    if mode == "--ice":
        sys.exit(0 if sauce and sauce[94] == 1 and sauce[105] & 1 else 1)
    if sauce is None:
        print("no SAUCE record")
        return
    text = lambda a, b: sauce[a:b].decode("cp437").rstrip(" \0")  # noqa: E731
    width = int.from_bytes(sauce[96:98], "little")
    print(f"title '{text(7, 42)}', artist '{text(42, 62)}', group '{text(62, 82)}', "
          f"width {width}, iCE {'yes' if sauce[105] & 1 else 'no'}")


if __name__ == "__main__":
    main()
