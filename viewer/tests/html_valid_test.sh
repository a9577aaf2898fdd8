#!/usr/bin/env bash
# The web pages of all three test lists must be valid HTML5 without a single warning from tidy.
# Exits 77 (skipped) when tidy is not installed.
# usage: html_valid_test.sh BOARDLST_VIEW DATA_DIR
set -euo pipefail
view=$1
data=$2
command -v tidy >/dev/null || { echo "tidy not found: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for list in coded text oddities art; do
  "$view" --html "$data/$list.lst" >"$work/$list.html"
  # tidy exits 1 for warnings and 2 for errors.
  if tidy -errors -quiet --show-warnings yes "$work/$list.html" 2>"$work/$list.tidy"; then
    echo "ok   $list.html"
  else
    echo "FAIL $list.html:"
    cat "$work/$list.tidy"
    status=1
  fi
done
exit $status
