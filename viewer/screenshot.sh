#!/usr/bin/env bash
# Takes a screenshot of the web page of a list with headless Chromium, e.g. for the README:
#   viewer/screenshot.sh boardlst.lst doc/viewer-example.png [WIDTHxHEIGHT]
# The default size, 800x560, shows the top 26 lines of the list.
set -euo pipefail
list=$1
shot=$2
size=${3:-800x560}
root=$(cd "$(dirname "$0")/.." && pwd)
view=${BOARDLST_VIEW:-$root/build/release/viewer/boardlst-view}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$view" --html -o "$work/list.html" "$list"
chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
  --disable-background-networking --disable-component-update --disable-sync \
  --user-data-dir="$work/profile" --hide-scrollbars --force-device-scale-factor=1 \
  --force-color-profile=srgb --window-size="${size/x/,}" --screenshot="$(realpath "$shot")" \
  "file://$work/list.html" >"$work/browser.log" 2>&1 || { cat "$work/browser.log"; exit 1; }
echo "$shot"
