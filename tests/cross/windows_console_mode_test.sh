#!/usr/bin/env bash
# On a Windows console the viewer's terminal form is coloured by virtual-terminal processing, which
# the viewer switches on for the view and off again after it. Wine's console does not obey it (it
# hands the codes to the terminal as they are), so what is checked is what the viewer asks of the
# console: Wine's trace of its console calls, in a tmux pane that Wine makes a console of. The
# other forms, and any form written to a file, leave the console's modes alone; the console
# named as the output file (CON) shows the view.
# Exits 77 (skipped) when tmux is not installed.
# usage: windows_console_mode_test.sh WINE BOARDLST_VIEW_EXE LIST
set -euo pipefail
wine=$1
view=$(realpath "$2")
list=$(realpath "$3")
command -v tmux >/dev/null || { echo "tmux not found: skipped"; exit 77; }
work=$(mktemp -d)
tmux=(tmux -L "boardlst-console-test-$$" -f /dev/null)
trap '"${tmux[@]}" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL $*"
  failed=1
}

# Runs the viewer with the arguments in a pane; leaves the modes it set, one a line, in $work/NAME.
traced() {  # traced NAME VIEW-ARGUMENTS...
  local name=$1
  shift
  {
    printf 'cd %q\n' "$work"
    # Without address-space randomization, as the start scripts run Wine (tests/cross/CMakeLists.txt
    # says why).
    printf 'WINEDEBUG=+console setarch -R %q %q' "$wine" "$view"
    printf ' %q' "$@"
    printf ' 2>%q\n' "$work/$name.trace"
    printf 'touch %q\nsleep 600\n' "$work/$name.done"
  } >"$work/$name.sh"
  "${tmux[@]}" new-session -d -s "$name" -x 80 -y 30 "bash $work/$name.sh"
  for _ in $(seq 600); do
    [[ -e $work/$name.done ]] && break
    sleep 0.1
  done
  [[ -e $work/$name.done ]] || fail "$name: the viewer did not finish"
  sed -n 's/.*trace:console:SetConsoleMode ([0-9A-Fa-f]*,\([0-9a-fA-F]*\)).*/\1/p' \
    "$work/$name.trace" >"$work/$name"
}

# ENABLE_VIRTUAL_TERMINAL_PROCESSING, in the modes as Wine's trace writes them (hexadecimal).
virtual_terminal() { (( 0x$1 & 0x4 )); }

traced ansi --ansi --no-pause "$list"
modes=($(cat "$work/ansi"))
if ((${#modes[@]} < 2)); then
  fail "--ansi on a console: the viewer set no console mode and gave none back: ${modes[*]:-none}"
else
  virtual_terminal "${modes[0]}" || fail "--ansi on a console: mode ${modes[0]} has no virtual-terminal processing"
  virtual_terminal "${modes[-1]}" && fail "--ansi on a console: the console was left in mode ${modes[-1]}"
fi

traced plain --plain --no-pause "$list"
for mode in $(cat "$work/plain"); do
  virtual_terminal "$mode" && fail "--plain on a console: mode $mode turns on virtual-terminal processing"
done

traced file --ansi --no-pause -o "$work/view.ansi" "$list"
[[ -s $work/view.ansi ]] || fail "--ansi -o FILE wrote no file"
for mode in $(cat "$work/file"); do
  virtual_terminal "$mode" && fail "--ansi -o FILE: mode $mode turns on virtual-terminal processing"
done

# The console named as the output file (CON) is written to as it is, not replaced by a file.
traced plain-file --plain -o "$work/view.txt" "$list"
traced console --plain -o CON "$list"
shown=$("${tmux[@]}" capture-pane -p -t console)
# The last words of the view (the pane has scrolled past the first), as a pane keeps a line.
last=$(grep '[[:alnum:]]' "$work/view.txt" | tail -n 1 | sed 's/[[:space:]]*$//')
[[ -n $last && $shown == *"$last"* ]] || fail "--plain -o CON: the console shows: $shown"
[[ -e $work/CON || -n $(cd "$work" && ls -A | grep '\.tmp$') ]] && fail "--plain -o CON made a file"

[[ $failed == 0 ]] && echo "ok   the terminal form switches the console's virtual-terminal processing on and back off"
exit $failed
