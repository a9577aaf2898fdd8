#!/usr/bin/env bash
# A list the host board holds open (without letting it be replaced) is waited for: held for a
# moment, the run replaces it once it is closed; held for longer than the run waits, the run keeps
# the old list and says that it is open in another program.
# usage: windows_held_list_test.sh BOARDLST HOLD_OPEN_LIST EXAMPLES_DIR GOLDEN_DIR
source "$(dirname "${BASH_SOURCE[0]}")/holder_test_setup.sh"

for hold_ms in 1500 20000; do
  rm -rf "$work/board"
  cp -r "$inputs/demo" "$work/board"
  printf '@CLS@the list of yesterday\r\n' >"$work/board/boardlst.lst"
  run_while_held "$work/board" boardlst.lst "$hold_ms" "$golden/demo/boardlst.lst" \
    "boardlst: cannot replace boardlst.lst: it stayed open in another program"
done

[[ $failed == 0 ]] && echo "ok   a list held open is waited for, then replaced or kept with a message"
exit $failed
