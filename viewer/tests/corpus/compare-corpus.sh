#!/usr/bin/env bash
# Compares boardlst-view's pictures with the reference renderer's (ansilove) on real art that
# nobody here made, cell by cell, and prints each file's agreement. SOURCES.md says where each
# file comes from and under what licence. The files are not kept here: the ansilove package
# installs its own examples (a test dependency), and the Iniquity templates are fetched with npm
# by package name into a scratch folder.
# usage: viewer/tests/corpus/compare-corpus.sh BOARDLST_VIEW [LEAST_PERCENT]
#   exits 1 when a file agrees on fewer cells than LEAST_PERCENT (default 99), except the files
#   SOURCES.md lists with a documented difference; 77 (skipped in the test suite) when ansilove
#   or npm is missing or the package cannot be fetched.
set -euo pipefail
view=$(realpath "$1")
least=${2:-99}
here=$(cd "$(dirname "$0")" && pwd)
tests=$(dirname "$here")
command -v ansilove >/dev/null || { echo "ansilove not found (Debian package ansilove)"; exit 77; }
command -v npm >/dev/null || { echo "npm not found"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

templates=@iniquitybbs/templates@3.0.86
(cd "$work" && npm pack --silent "$templates" >/dev/null 2>&1) ||
  { echo "cannot fetch $templates with npm"; exit 77; }
mkdir "$work/iniquity"
tar -xzf "$work"/iniquitybbs-templates-*.tgz -C "$work/iniquity"

documented() { grep -F -q "| $1 |" "$here/SOURCES.md" && grep -F "| $1 |" "$here/SOURCES.md" | grep -q "documented"; }

failed=0
printf '%-28s %-10s %9s  %s\n' file source agreement rows
compare() {
  local file=$1 label=$2 source=$3 ice=() share
  if python3 "$tests/sauce_flags.py" --ice "$file"; then ice=(-i); fi
  "$view" --png "$work/mine.png" "$file" 2>/dev/null
  ansilove -q -c 80 "${ice[@]}" -o "$work/theirs.png" "$file" >/dev/null
  python3 "$tests/reference_cells.py" "$work/mine.png" "$work/theirs.png" --show 0 \
    >"$work/out" || true
  share=$(sed -n '1s/%.*//p' "$work/out")
  printf '%-28s %-10s %8s%%  %s\n' "$label" "$source" "$share" \
    "$(sed -n '1s/.*(\(.*\))/\1/p' "$work/out")"
  if awk -v s="$share" -v l="$least" 'BEGIN { exit !(s < l) }'; then
    if documented "$label"; then
      echo "  (a documented difference: see SOURCES.md)"
    else
      failed=1
    fi
  fi
}

while IFS= read -r -d '' file; do
  compare "$file" "$(basename "$file")" ansilove
done < <(find /usr/share/doc/ansilove/examples -name '*.ans' -print0 | sort -z)
while IFS= read -r -d '' file; do
  compare "$file" "$(basename "$file")" iniquity
done < <(find "$work/iniquity" -name '*.ans' -print0 | sort -z)
exit $failed
