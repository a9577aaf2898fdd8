#!/usr/bin/env bash
# The web page of a coded list, opened in headless Chromium: the screenshot must show the list's
# colours in the right cells (rules, title, both row colours, info lines, an advertisement's
# background); and the page of an ANSI-art advertisement its art's colours and places.
# Exits 77 (skipped) when Chromium is not installed.
# usage: browser_test.sh BOARDLST_VIEW DATA_DIR
set -euo pipefail
view=$1
data=$2
here=$(cd "$(dirname "$0")" && pwd)
browser=$(command -v chromium || command -v chromium-browser || true)
if [[ -z $browser ]]; then
  echo "chromium not found: skipped"
  exit 77
fi
command -v python3 >/dev/null || { echo "python3 not found"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shoot() {  # shoot PAGE SHOT
  "$browser" --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$work/profile" --hide-scrollbars --force-device-scale-factor=1 \
    --force-color-profile=srgb --window-size=900,720 --screenshot="$2" \
    "file://$1" >"$work/browser.log" 2>&1 || { cat "$work/browser.log"; exit 1; }
  [[ -s $2 ]] || { echo "no screenshot"; cat "$work/browser.log"; exit 1; }
}

"$view" --html -o "$work/list.html" "$data/coded.lst"
shoot "$work/list.html" "$work/shot.png"
failed=0

# Rows and columns of coded.lst on the screen, counted from 0.
python3 "$here/screen_cells.py" "$work/shot.png" \
  0:0-76:FFFFFF:000000 `# the rule line in @0F@` \
  1:0-11:FFFF55:000000 `# the title in @0E@` \
  5:0-5:00AA00:000000 `# the legend in @02@` \
  7:0-7:FF55FF:000000 `# the column header in @0D@` \
  9:1-6:AAAAAA:000000 `# "Info -" in @07@` \
  9:7-20:55FF55:000000 `# the info text in @0A@` \
  10:0-11:00AAAA:000000 `# the first row in colour A, @03@` \
  10:12-25:none:000000 `# the blanks between name and phone` \
  10:26-37:00AAAA:000000 `# its phone, in the phone column` \
  12:0-8:55FFFF:000000 `# the second row in colour B, @0B@` \
  17:0-14:00AAAA:000000 `# the third row, after a page header, in colour A again` \
  19:0-8:55FFFF:000000 `# the fourth row in colour B` \
  22:0-55:FFFF55:0000AA `# an advertisement in @1E@: yellow on blue` \
  23:0-28:FFFFFF:AA0000 `# and one in @4F@: white on red` \
  27:0-76:FFFFFF:000000 `# the single rule of the closing block` || failed=1

# The art with iCE colours, so no blinking makes the screenshot depend on its moment. Rows and
# columns of art.lst; the page's colours are the VGA palette's.
"$view" --ice --html -o "$work/art.html" "$data/art.lst"
shoot "$work/art.html" "$work/art.png"
python3 "$here/screen_cells.py" "$work/art.png" \
  1:2-49:5555FF:000000 `# bright blue under the 80-column bar: no empty row between` \
  2:5-74:FFFF55:0000AA `# the box top, placed by the cursor: yellow on blue` \
  3:23-57:FFFFFF:0000AA `# the title in bright white` \
  4:14-63:00AAAA:0000AA `# the sysop line in cyan` \
  5:12-16:none:0000AA `# blue blanks inside the box` \
  6:18-61:AA0000:FFFFFF `# the blinking offer on a bright background (iCE)` \
  9:7-76:555555:000000 `# the box's shadow in dark grey` \
  11:2-28:55FF55:000000 `# bright green after the cursor was restored` \
  11:33-69:FF55FF:000000 `# bright magenta` || failed=1
exit $failed
