#!/usr/bin/env bash
# Runs of the Windows program keep each other apart through a named mutex of the directory, not
# through a lock file: a run waits for another that holds the directory and then publishes the
# whole list, and leaves nothing behind. A temporary file of a run that is gone is removed; one
# named after a Windows process that still runs is kept.
# usage: windows_lock_test.sh BOARDLST HOLD_DIRECTORY_LOCK EXAMPLES_DIR GOLDEN_DIR
source "$(dirname "${BASH_SOURCE[0]}")/holder_test_setup.sh"

cp -r "$inputs/demo" "$work/board"
mkdir "$work/elsewhere"
# A Windows process that lives through the test, standing in for a run still writing.
"$hold" "$work/elsewhere/boardlst.lst" 60000 >"$work/living.out" &
# Another run holding the board's directory for three seconds; it names the list with "\".
(cd "$work/board" && "$hold" '.\boardlst.lst' 3000 >"$work/holder.out") &
wait_until_held "$work/living.out" "take its lock"
wait_until_held "$work/holder.out" "take its lock"
living_pid=$(awk '{print $2}' "$work/living.out")
living=".boardlst.lst.$living_pid.00c0ffee.tmp"
dead=".boardlst.lst.999999999.0badf00d.tmp"
printf 'half a list' >"$work/board/$living"
printf 'half a list' >"$work/board/$dead"
before=$(ls -A "$work/board" | sort)

start=$(date +%s)
status=0
(cd "$work/board" && "$program" >"$work/screen" 2>"$work/errors" </dev/null) || status=$?
seconds=$(($(date +%s) - start))
[[ $status == 0 ]] || fail "the run ended with status $status: $(cat "$work/errors")"
# The demo's deliberate slips are warned of after the wait.
[[ $(head -n 1 "$work/errors") == "boardlst: waiting for another boardlst run in this directory to finish" ]] ||
  fail "standard error was: $(cat "$work/errors")"
((seconds >= 1)) || fail "the run did not wait for the one holding the directory"
cmp -s "$work/board/boardlst.lst" "$golden/demo/boardlst.lst" || fail "the list is not the golden one"
cmp -s "$work/screen" "$golden/demo/screen.txt" || fail "the screen is not the golden one"
[[ -e $work/board/$dead ]] && fail "the temporary file of a run that is gone was left"
[[ -e $work/board/$living ]] || fail "the temporary file of a running process was removed"
after=$(ls -A "$work/board" | sort)
expected=$( (grep -v -x -F "$dead" <<<"$before"; echo boardlst.lst) | sort -u)
[[ $after == "$expected" ]] || fail "the directory holds other files than before: $after"

[[ $failed == 0 ]] && echo "ok   a run waits for another holding the directory, then publishes; no lock file"
exit $failed
