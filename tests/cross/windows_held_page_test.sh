#!/usr/bin/env bash
# A page the viewer writes is replaced whole on Windows too, never written over: held open by
# another program (a web server sending it) for a moment, it is replaced once it is closed; held for
# longer than the viewer waits, the old page stays as it was, no new file is left beside it, and the
# viewer says that it is open in another program.
# usage: windows_held_page_test.sh BOARDLST_VIEW HOLD_OPEN_LIST DATA_DIR GOLDEN_DIR
source "$(dirname "${BASH_SOURCE[0]}")/holder_test_setup.sh"

cp "$inputs/coded.lst" "$work/coded.lst"
for hold_ms in 1500 20000; do
  printf 'the page of yesterday\r\n' >"$work/page.html"
  run_while_held "$work" page.html "$hold_ms" "$golden/coded.html" \
    "boardlst-view: cannot write the view: it stayed open in another program" \
    --html -o page.html coded.lst
  [[ -s $work/screen ]] && fail "held for $hold_ms ms: the page went to standard output too"
  leftovers=$(cd "$work" && ls -A | grep '\.tmp$' || true)
  [[ -z $leftovers ]] || fail "held for $hold_ms ms: left beside the page: $leftovers"
done

[[ $failed == 0 ]] && echo "ok   a page held open is waited for, then replaced whole or kept with a message"
exit $failed
