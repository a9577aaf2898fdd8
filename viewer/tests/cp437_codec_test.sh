#!/usr/bin/env bash
# Bytes 128-255 must show as the characters that Python's own cp437 codec gives them: an
# independent copy of the PC's character table, to catch a slip in ours. (Bytes below 128 are
# ASCII and the PC's screen glyphs there, which the codec does not know; the unit tests hold them.)
# Exits 77 (skipped) when python3 is not installed.
# usage: cp437_codec_test.sh BOARDLST_VIEW DATA_DIR
set -euo pipefail
view=$1
command -v python3 >/dev/null || { echo "python3 not found: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Two lines of 64, as a screen is 80 columns wide.
python3 -c 'import sys; sys.stdout.buffer.write(bytes(range(128, 192)) + b"\r\n" +
  bytes(range(192, 256)) + b"\r\n")' >"$work/high.lst"
"$view" --plain "$work/high.lst" >"$work/shown.txt"
python3 - "$work/shown.txt" <<'PYTHON'
import sys
shown = open(sys.argv[1], encoding="utf-8").read()
expected = (bytes(range(128, 192)).decode("cp437") + "\n" +
            bytes(range(192, 256)).decode("cp437") + "\n")
wrong = [(hex(ord(a)), hex(ord(b))) for a, b in zip(shown, expected) if a != b]
if len(shown) != len(expected) or wrong:
    sys.exit(f"bytes shown wrong (shown, cp437): {wrong} lengths {len(shown)}, {len(expected)}")
print("bytes 128-255 shown as code page 437")
PYTHON
