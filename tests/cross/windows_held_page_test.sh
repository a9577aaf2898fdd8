#!/usr/bin/env bash
# A page the viewer writes is replaced whole on Windows too, never written over: held open by
# another program (a web server sending it) for a moment, it is replaced once it is closed; held for
# longer than the viewer waits, the old page stays as it was, no new file is left beside it, and the
# viewer says that it is open in another program.
# usage: windows_held_page_test.sh BOARDLST_VIEW HOLD_OPEN_LIST DATA_DIR GOLDEN_DIR
source "$(dirname "${BASH_SOURCE[0]}")/holder_test_setup.sh"

cp "$inputs/coded.lst" "$work/coded.lst"
printf 'the page of yesterday\r\n' >"$work/old"
for hold_ms in 1500 20000; do
  cp "$work/old" "$work/page.html"
  (cd "$work" && "$hold" page.html "$hold_ms" >"$work/holder.out") &
  wait_until_held "$work/holder.out" "open the page"
  status=0
  (cd "$work" && "$program" --html -o page.html coded.lst >"$work/screen" 2>"$work/errors" \
    </dev/null) || status=$?
  [[ -s $work/screen ]] && fail "held for $hold_ms ms: the page went to standard output too"
  if ((hold_ms < 5000)); then
    [[ $status == 0 ]] || fail "a page held for a moment: status $status: $(cat "$work/errors")"
    cmp -s "$work/page.html" "$golden/coded.html" ||
      fail "a page held for a moment was not replaced by the golden one"
  else
    [[ $status == 1 ]] || fail "a page held for long: status $status"
    grep -q "^boardlst-view: cannot write the view: it stayed open in another program" \
      "$work/errors" || fail "a page held for long: standard error was: $(cat "$work/errors")"
    cmp -s "$work/page.html" "$work/old" || fail "the old page was changed"
  fi
  kill $(jobs -p) 2>/dev/null || true
  wait
  leftovers=$(cd "$work" && ls -A | grep '\.tmp$' || true)
  [[ -z $leftovers ]] || fail "held for $hold_ms ms: left beside the page: $leftovers"
done

[[ $failed == 0 ]] && echo "ok   a page held open is waited for, then replaced whole or kept with a message"
exit $failed
