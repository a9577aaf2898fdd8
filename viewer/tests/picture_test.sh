#!/usr/bin/env bash
# The pictures boardlst-view draws (--png), checked where people see them: the colours of known
# cells of the ANSI-art fixture, sampled from the picture's pixels, with and without iCE colours,
# and one picture a screen with --pages.
# usage: picture_test.sh BOARDLST_VIEW DATA_DIR
set -euo pipefail
view=$1
data=$2
here=$(cd "$(dirname "$0")" && pwd)
command -v python3 >/dev/null || { echo "python3 not found"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
cells() { python3 "$here/picture_cells.py" "$@" || failed=1; }

"$view" --png "$work/art.png" "$data/art.lst"
# Rows and columns of art.lst, counted from 0. Colours are the VGA palette's.
cells "$work/art.png" \
  0:0-0:0000AA:000000 `# the shaded bar: light shade in blue` \
  0:3-3:solid:0000AA `# and a full block` \
  1:2-49:5555FF:000000 `# bright blue under the bar: the 80-column line gave no empty row` \
  2:5-74:FFFF55:0000AA `# the box top, placed by the cursor: yellow on blue` \
  3:5-5:FFFF55:0000AA `# its left side` \
  3:74-74:FFFF55:0000AA `# and its right side, after a cursor move forward` \
  3:9-9:solid:55FFFF `# the heron drawn with the cursor saved: bright cyan` \
  3:23-57:FFFFFF:0000AA `# the title in bright white` \
  4:14-63:00AAAA:0000AA `# the sysop line in cyan` \
  5:12-16:none:0000AA `# blue blanks inside the box` \
  6:18-61:AA0000:AAAAAA `# the blinking offer, still in a picture: red on light grey` \
  8:5-74:FFFF55:0000AA `# the box bottom` \
  9:7-76:555555:000000 `# its shadow in dark grey (bright black)` \
  11:2-28:55FF55:000000 `# bright green after the cursor was restored` \
  11:30-30:AAAAAA:000000 `# SGR 0: light grey again` \
  11:33-69:FF55FF:000000 `# bright magenta`

"$view" --ice --png "$work/ice.png" "$data/art.lst"
cells "$work/ice.png" 6:18-61:AA0000:FFFFFF `# iCE colours: blink is a bright background`

"$view" --png "$work/coded.png" --pages "$data/coded.lst"
[[ -s $work/coded-1.png ]] || { echo "FAIL --pages wrote no coded-1.png"; failed=1; }
cells "$work/coded-1.png" 0:0-76:FFFFFF:000000 `# the rule line of coded.lst in @0F@`
exit $failed
