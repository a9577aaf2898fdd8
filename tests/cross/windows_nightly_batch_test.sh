#!/usr/bin/env bash
# The nightly event batch file that the Windows README shows, run as it stands by Wine's cmd on the
# example setup: a good night puts the new list in place and logs it; a warning under --strict
# keeps yesterday's list and sends the batch to its "kept" branch; an unknown argument (added here,
# the only change to the batch) reaches its exit code 2 branch.
# usage: windows_nightly_batch_test.sh WINE BOARDLST_EXE README_TXT EXAMPLES_DIR GOLDEN_DIR
source "$(dirname "${BASH_SOURCE[0]}")/test_start.sh"
wine=$1
exe=$(realpath "$2")
readme=$3
examples=$(realpath "$4")
golden=$(realpath "$5")
windows_path() { echo "Z:$1" | tr / '\\'; }

# The batch: the README's indented block from "@ECHO OFF" to ":DONE".
batch=$(sed -n '/^  @ECHO OFF/,/^  :DONE/s/^  //p' "$readme")
[[ $batch == *"--strict"* && $batch == *":DONE"* ]] || { echo "FAIL no batch file in $readme"; exit 1; }

night() {  # night NAME EXTRA_ARGUMENT: runs the batch on $work/NAME/board, logs in $work/NAME/logs
  local dir=$work/$1
  local text=${batch//'C:\BBS\TOOLS\boardlst.exe'/$(windows_path "$exe")}
  text=${text//'--strict'/--strict${2:+ $2}}
  text=${text//'C:\BBS\LOGS'/$(windows_path "$dir/logs")}
  text=${text//'C:\BBS'/$(windows_path "$dir/board")}
  printf '%s\n' "$text" | sed 's/$/\r/' >"$dir/NIGHTLY.BAT"
  (cd "$dir" && WINEDEBUG=-all setarch -R "$wine" cmd /c "$(windows_path "$dir/NIGHTLY.BAT")" \
    </dev/null >"$dir/cmd.out" 2>&1) || true
}

setup() {  # setup NAME: a copy of the demo board with yesterday's list, and an empty log folder
  mkdir -p "$work/$1/logs"
  cp -r "$examples/demo" "$work/$1/board"
  printf "yesterday's list\r\n" >"$work/$1/board/boardlst.lst"
}

setup good
sed -i -f "$(dirname "${BASH_SOURCE[0]}")/../data/mend-demo.sed" "$work"/good/board/ANSWER05.00?
night good ""
grep -q "yesterday's list" "$work/good/board/boardlst.lst" &&
  fail "a good night: the new list is not in place ($(cat "$work/good/cmd.out"))"
grep -q "the new list is in place" "$work/good/logs/NIGHTLY.LOG" 2>/dev/null ||
  fail "a good night: NIGHTLY.LOG does not say the list is in place"

setup warning  # the demo's two slips: an empty flag, an empty phone
night warning ""
grep -q "yesterday's list" "$work/warning/board/boardlst.lst" ||
  fail "a warning under --strict: yesterday's list was replaced"
grep -q "kept the old list" "$work/warning/logs/NIGHTLY.LOG" 2>/dev/null ||
  fail "a warning under --strict: NIGHTLY.LOG does not say the old list was kept"
grep -q "warning:" "$work/warning/logs/BOARDLST.LOG" 2>/dev/null ||
  fail "a warning under --strict: BOARDLST.LOG does not hold the warning"

setup usage
night usage --no-such-option
grep -q "yesterday's list" "$work/usage/board/boardlst.lst" ||
  fail "an unknown argument: yesterday's list was replaced"
grep -q "an argument it does not know" "$work/usage/logs/NIGHTLY.LOG" 2>/dev/null ||
  fail "an unknown argument: NIGHTLY.LOG does not say so"

[[ $failed == 0 ]] && echo "the Windows README's nightly batch file: exit codes 0, 1 and 2 handled"
exit $failed
