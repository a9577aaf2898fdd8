#!/usr/bin/env bash
# The viewer's pictures against the reference renderer's (ansilove, the art scene's own), cell by
# cell, for every art fixture in art/: each must agree on every cell, except the fixtures named
# differs-*.ans, which show a documented difference (viewer/README.md says why) and must differ.
# Then the art files that come with the ansilove package, which must agree on at least 99%.
# usage: reference_test.sh BOARDLST_VIEW DATA_DIR
set -euo pipefail
view=$1
here=$(cd "$(dirname "$0")" && pwd)
# ansilove is a test dependency (scripts/install-deps test): in CI its absence is a failure.
if ! command -v ansilove >/dev/null; then
  echo "ansilove not found (Debian package ansilove)"
  [[ -n ${CI:-} ]] && exit 1
  exit 77
fi
command -v python3 >/dev/null || { echo "python3 not found"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# Draws FILE both ways into $work/mine.png and $work/theirs.png. The reference is asked for 80
# columns, and for iCE colours when the file's SAUCE record wants them, as the viewer reads it.
draw() {
  local file=$1 ice=()
  if python3 "$here/sauce_flags.py" --ice "$file"; then ice=(-i); fi
  "$view" --png "$work/mine.png" "$file"
  ansilove -q -c 80 "${ice[@]}" -o "$work/theirs.png" "$file" >/dev/null
}

for file in "$here"/art/*.ans; do
  name=$(basename "$file")
  draw "$file"
  if [[ $name == differs-* ]]; then
    if python3 "$here/reference_cells.py" "$work/mine.png" "$work/theirs.png" --show 0 \
        >"$work/out"; then
      echo "FAIL $name agrees with the reference: its documented difference is gone"
      failed=1
    else
      echo "ok   $name differs as documented: $(head -1 "$work/out")"
    fi
  elif python3 "$here/reference_cells.py" "$work/mine.png" "$work/theirs.png" >"$work/out"; then
    echo "ok   $name: $(head -1 "$work/out")"
  else
    echo "FAIL $name"; cat "$work/out"; failed=1
  fi
done

# Real art nobody here made: the examples the ansilove package installs.
examples=/usr/share/doc/ansilove/examples
if [[ -d $examples ]]; then
  while IFS= read -r -d '' file; do
    draw "$file"
    if python3 "$here/reference_cells.py" "$work/mine.png" "$work/theirs.png" --least 99 \
        >"$work/out"; then
      echo "ok   ${file#"$examples"/}: $(head -1 "$work/out")"
    else
      echo "FAIL ${file#"$examples"/}"; cat "$work/out"; failed=1
    fi
  done < <(find "$examples" -name '*.ans' -print0 | sort -z)
fi
exit $failed
