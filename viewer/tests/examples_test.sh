#!/usr/bin/env bash
# From the operator's files to the view: boardlst runs on a copy of each example setup, and the
# list it writes is viewed in every form. The plain view of a list without escape sequences must be
# exactly the list with its display codes taken out, line ends made LF and code page 437 turned
# into UTF-8 by iconv; with ANSI art in it, no escape may show as text. The terminal view must show
# the same text as the plain one; the page must be valid (when tidy is installed).
# usage: examples_test.sh BOARDLST BOARDLST_VIEW EXAMPLES_DIR
set -euo pipefail
boardlst=$1
view=$2
examples=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL $*"
  failed=1
}

for setup in "$examples"/*/; do
  name=$(basename "$setup")
  [[ -f $setup/boardlst.cfg ]] || continue
  mkdir "$work/$name"
  cp -r "$setup." "$work/$name/"
  (cd "$work/$name" && "$boardlst" >/dev/null </dev/null)
  list=$work/$name/boardlst.lst
  [[ -s $list ]] || { fail "$name: boardlst wrote no list"; continue; }

  "$view" --plain "$list" >"$work/$name.txt" || fail "$name: --plain failed"
  if grep -q $'\x1b' "$list"; then
    # ANSI art moves the cursor, so its text is not the list's; it must leave no escape text.
    grep -qE $'\x1b|\xe2\x86\x90\\[' "$work/$name.txt" &&
      fail "$name: escape sequences show as text in the plain view"
  else
    sed -E 's/@[0-9A-Fa-f]{2}@|@CLS@|@PAUSE@//g; s/\r$//' "$list" | iconv -f CP437 -t UTF-8 \
      >"$work/$name.expected"
    cmp -s "$work/$name.expected" "$work/$name.txt" ||
      fail "$name: the plain view is not the list's text: $(diff "$work/$name.expected" \
        "$work/$name.txt" | head -5)"
  fi

  "$view" --ansi --no-pause "$list" >"$work/$name.ansi" || fail "$name: --ansi failed"
  sed 's/\x1b\[[0-9;]*[mJH]//g' "$work/$name.ansi" | cmp -s - "$work/$name.txt" ||
    fail "$name: the terminal view shows other text than the plain one"

  "$view" --html -o "$work/$name.html" "$list" || fail "$name: --html failed"
  if command -v tidy >/dev/null; then
    tidy -errors -quiet "$work/$name.html" 2>"$work/$name.tidy" ||
      fail "$name: the page is not valid: $(head -3 "$work/$name.tidy")"
  fi
  [[ $failed == 0 ]] && echo "ok   $name: $(wc -l <"$work/$name.txt") lines"
done
exit $failed
