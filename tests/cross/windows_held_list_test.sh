#!/usr/bin/env bash
# A list the host board holds open (without letting it be replaced) is waited for: held for a
# moment, the run replaces it once it is closed; held for longer than the run waits, the run keeps
# the old list and says that it is open in another program.
# usage: windows_held_list_test.sh BOARDLST HOLD_OPEN_LIST EXAMPLES_DIR GOLDEN_DIR
set -euo pipefail
boardlst=$(realpath "$1")
hold=$(realpath "$2")
examples=$(realpath "$3")
golden=$(realpath "$4")
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait; rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL $*"
  failed=1
}

wait_until_held() {
  for _ in $(seq 300); do
    grep -q '^held' "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "FAIL the helper could not open the list: $(cat "$1")"
  exit 1
}

printf '@CLS@the list of yesterday\r\n' >"$work/old"
for hold_ms in 1500 20000; do
  rm -rf "$work/board"
  cp -r "$examples/demo" "$work/board"
  cp "$work/old" "$work/board/boardlst.lst"
  (cd "$work/board" && "$hold" boardlst.lst "$hold_ms" >"$work/holder.out") &
  wait_until_held "$work/holder.out"
  status=0
  (cd "$work/board" && "$boardlst" >/dev/null 2>"$work/errors" </dev/null) || status=$?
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
