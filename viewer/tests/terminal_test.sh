#!/usr/bin/env bash
# The terminal form in a real terminal: boardlst-view runs in a tmux pane on a coded list, and the
# pane must show the list's colours in the right cells, wait at each pause, stop on q, and leave the
# terminal in its own colours and modes however the view ends (to the end, q, Ctrl-C).
# Exits 77 (skipped) when tmux is not installed.
# usage: terminal_test.sh BOARDLST_VIEW DATA_DIR
set -euo pipefail
view=$1
list=$2/coded.lst
art=$2/art.lst
here=$(cd "$(dirname "$0")" && pwd)
command -v tmux >/dev/null || { echo "tmux not found: skipped"; exit 77; }
command -v python3 >/dev/null || { echo "python3 not found"; exit 1; }
work=$(mktemp -d)
tmux=(tmux -L "boardlst-view-test-$$" -f /dev/null)
trap '"${tmux[@]}" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
prompt="-- any key for more, q to stop --"

# Runs the view in a pane of its own; after it, the pane shows the exit status and the terminal's
# input modes. The shell ignores Ctrl-C for itself only (a trap, not an ignored signal, so the view
# gets Ctrl-C as usual).
start() {  # start NAME VIEW-ARGUMENTS...
  local name=$1
  shift
  {
    echo "trap : INT"
    printf '%q ' "$view" "$@" "${pane_list:-$list}"
    echo
    cat <<'SCRIPT'
status=$?
modes=$(stty -a | tr ' ;' '\n\n' | grep -x -e icanon -e -icanon -e echo -e -echo | tr '\n' ' ')
echo "exit $status"
echo "modes: $modes"
sleep 600
SCRIPT
  } >"$work/$name.sh"
  "${tmux[@]}" new-session -d -s "$name" -x 80 -y 40 "bash $work/$name.sh"
}

capture() {  # capture NAME FILE TEXT: waits until the pane holds TEXT, then saves it with colours
  local name=$1 file=$2 text=$3
  for _ in $(seq 100); do
    "${tmux[@]}" capture-pane -t "$name" -e -p >"$work/$file"
    grep -qF -- "$text" "$work/$file" && return 0
    sleep 0.1
  done
  echo "the pane never showed '$text':"
  cat -v "$work/$file"
  return 1
}

row_of() {  # row_of FILE TEXT: the pane row (from 0) of the first line holding TEXT
  local n
  n=$(sed 's/\x1b\[[0-9;]*m//g' "$work/$1" | grep -nF -- "$2" | head -1 | cut -d: -f1)
  echo $((n - 1))
}

failed=0
check() { python3 "$here/pane_cells.py" "$@" || failed=1; }
absent() {  # absent FILE TEXT
  if grep -qF -- "$2" "$work/$1"; then
    echo "FAIL $1 shows '$2'"
    failed=1
  fi
}

echo "# to the first pause: the colours of the header and rows"
start full
capture full first.txt "$prompt"
absent first.txt "Blue Zone"
check "$work/first.txt" \
  0:0-76:97:40 `# the rule line, @0F@` \
  1:0-26:93:40 `# the title, @0E@` \
  5:0-66:32:40 `# the legend, @02@` \
  7:0-76:95:40 `# the column header, @0D@` \
  "9:TEXT= Info -Fidonet" 9:1-6:37:40 9:7-40:92:40 `# info label @07@, text @0A@` \
  "10:TEXT=The Keep BBS" 10:0-76:36:40 `# colour A, @03@` \
  12:0-76:96:40 `# colour B, @0B@` \
  "17:TEXT=Crossroads Café" 17:0-76:36:40 `# colour A again, after the page header` \
  19:0-76:96:40 `# colour B` \
  "21:TEXT=$prompt" 21:0-40:default:default `# the prompt, in the terminal's colours`

echo "# a key: the advertisements, up to the second pause"
"${tmux[@]}" send-keys -t full Space
capture full second.txt "No fees"
capture full second.txt "$prompt"
check "$work/second.txt" \
  "21:TEXT=" `# the first prompt is gone` \
  "22:TEXT=  The Blue Zone" 22:0-79:93:44 `# @1E@: yellow on blue` \
  23:0-79:97:41 `# @4F@: white on red`

echo "# a key: the closing block, then the terminal as it was"
"${tmux[@]}" send-keys -t full Space
capture full end.txt "modes: "
exit_row=$(row_of end.txt "exit ")
check "$work/end.txt" \
  "24:TEXT=" 25:0-76:97:40 26:0-72:93:40 27:0-76:97:40 28:0-76:93:40 29:0-76:97:40 \
  "$exit_row:TEXT=exit 0" "$exit_row:0-5:default:default" \
  "$((exit_row + 1)):TEXT=modes: icanon echo"

echo "# q at the first pause ends the view"
start quit
capture quit quit-pause.txt "$prompt"
"${tmux[@]}" send-keys -t quit q
capture quit quit.txt "modes: "
absent quit.txt "Blue Zone"
absent quit.txt "$prompt"
row=$(row_of quit.txt "exit ")
check "$work/quit.txt" "$row:TEXT=exit 0" "$row:0-5:default:default" "$((row + 1)):TEXT=modes: icanon echo"

echo "# Ctrl-C at a pause: the terminal gets its colours and modes back"
start interrupt
capture interrupt interrupt-pause.txt "$prompt"
"${tmux[@]}" send-keys -t interrupt C-c
capture interrupt interrupt.txt "modes: "
row=$(row_of interrupt.txt "exit ")
check "$work/interrupt.txt" "$row:TEXT=exit 130" "$row:0-7:default:default" \
  "$((row + 1)):TEXT=modes: icanon echo"

echo "# --no-pause runs straight through"
start straight --no-pause
capture straight straight.txt "modes: "
absent straight.txt "$prompt"
row=$(row_of straight.txt "exit ")
check "$work/straight.txt" "$row:TEXT=exit 0" 22:0-79:93:44

echo "# ANSI art: its clear, colours and cursor-placed box as the terminal shows them"
pane_list=$art start art --no-pause --ice
capture art art.txt "modes: "
absent art.txt "←["  # how an escape showed before the viewer obeyed them
check "$work/art.txt" \
  "1:TEXT=  ~ a Lighthouse member board" 1:2-49:94:40 `# no empty row after the 80-column bar` \
  2:5-74:93:44 `# the box top, placed by the cursor: yellow on blue` \
  3:74-74:93:44 `# its right side, after a cursor move forward` \
  3:23-57:97:44 `# the title in bright white` \
  "6:TEXT=     ║             NEW: 2 GB" 6:18-61:31:107 `# iCE: blink is a bright background` \
  11:2-28:92:40 `# bright green after the cursor was restored`

exit $failed
