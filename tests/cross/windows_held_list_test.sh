#!/usr/bin/env bash
# A list the host board holds open (without letting it be replaced) is waited for: held for a
# moment, the run replaces it once it is closed; held for longer than the run waits, the run keeps
# the old list and says that it is open in another program.
# usage: windows_held_list_test.sh BOARDLST HOLD_OPEN_LIST EXAMPLES_DIR GOLDEN_DIR
source "$(dirname "${BASH_SOURCE[0]}")/holder_test_setup.sh"

printf '@CLS@the list of yesterday\r\n' >"$work/old"
for hold_ms in 1500 20000; do
  rm -rf "$work/board"
  cp -r "$inputs/demo" "$work/board"
  cp "$work/old" "$work/board/boardlst.lst"
  (cd "$work/board" && "$hold" boardlst.lst "$hold_ms" >"$work/holder.out") &
  wait_until_held "$work/holder.out" "open the list"
  status=0
  (cd "$work/board" && "$program" >/dev/null 2>"$work/errors" </dev/null) || status=$?
  if ((hold_ms < 5000)); then
    [[ $status == 0 ]] || fail "a list held for a moment: status $status: $(cat "$work/errors")"
    cmp -s "$work/board/boardlst.lst" "$golden/demo/boardlst.lst" ||
      fail "a list held for a moment was not replaced by the golden one"
  else
    [[ $status == 1 ]] || fail "a list held for long: status $status"
    grep -q "^boardlst: cannot replace boardlst.lst: it stayed open in another program" \
      "$work/errors" || fail "a list held for long: standard error was: $(cat "$work/errors")"
    cmp -s "$work/board/boardlst.lst" "$work/old" || fail "the old list was changed"
  fi
  kill $(jobs -p) 2>/dev/null || true
  wait
done

[[ $failed == 0 ]] && echo "ok   a list held open is waited for, then replaced or kept with a message"
exit $failed
