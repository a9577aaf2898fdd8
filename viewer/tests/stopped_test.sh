#!/usr/bin/env bash
# A viewer stopped while it writes a page: the unfinished page is removed, the old one stays as it
# was, and standard error says so in the viewer's own name.
# usage: stopped_test.sh BOARDLST_VIEW DATA_DIR
set -euo pipefail
view=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# A list long enough that writing its page takes a while: 100,000 coloured rows.
seq 1 100000 | sed 's/.*/@0B@Board & of the Harbour     508-555-0100  Lanternlight BBS    14400  Y  N\r/' \
  >big.lst

for attempt in 1 2 3 4 5; do
  printf 'the old page\n' >page.html
  "$view" --html -o page.html big.lst 2>err.txt &
  viewer=$!
  # The page is written into a temporary file beside it; stop the viewer once that is there.
  for _ in $(seq 1 2000); do
    compgen -G '.page.html.*' >/dev/null && break
    kill -0 "$viewer" 2>/dev/null || break
    sleep 0.005
  done
  kill -TERM "$viewer" 2>/dev/null || true
  status=0
  wait "$viewer" || status=$?
  if [[ $status -eq 0 ]]; then
    continue  # it finished first: try again
  fi
  expected="boardlst-view: stopped by a signal; the unfinished page.html was removed and the previous page.html was kept"
  [[ $(head -n 1 err.txt) == "$expected" ]] || { echo "FAIL standard error: $(cat err.txt)"; exit 1; }
  [[ $(cat page.html) == "the old page" ]] || { echo "FAIL the old page was changed"; exit 1; }
  ! compgen -G '.page.html.*' >/dev/null || { echo "FAIL a temporary file was left"; exit 1; }
  echo "ok: stopped while writing (attempt $attempt)"
  exit 0
done
echo "FAIL the viewer always finished before it could be stopped"
exit 1
