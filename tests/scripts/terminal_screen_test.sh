#!/usr/bin/env bash
# Runs boardlst in a real terminal (tmux, 80x25) and checks the screen as a person sees it: the
# banner on rows 1 to 9, "Working..." on row 10, 12 or 14 by the run's options, node lines on
# row 13, and no line standing over the remains of a longer one.
# Usage: terminal_screen_test.sh BINARY
set -euo pipefail
binary=$(realpath "$1")
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 77; }

work=$(mktemp -d)
socket="boardlst-screen-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
failures=0

# config LINE3 LINE15 LINE23: a setup without advertisements
write_setup() {
  local dir=$1 mode=$2 nodes=$3 sort=$4
  mkdir -p "$dir"
  printf '%s\r\n' "Screen BBS" "ANSWER05.001" "$mode" 9 E B F 3 B N "Off line" Games Files Adult \
    "$nodes" 205 N "" "" 0 "" N "$sort" >"$dir/boardlst.cfg"
  # One answer file for each node, each board answered whole: a run with no warning.
  for n in $(seq 1 "$nodes"); do
    printf '%s\r\n' "-" "[Ref:009] Board $n" "[Ref:010] 508-555-010$n" "[Ref:013] Y" \
      "[Ref:014] N" "[Ref:015] Y" "[Ref:016] N" >"$dir/ANSWER05.00$n"
  done
}

# screen_of DIR: the 25 rows of the terminal after boardlst ran in DIR
screen_of() {
  local dir=$1
  # The pane stays open after the run (sleep), so what is captured is exactly what it showed.
  tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 -s screen \
    "cd '$dir' && '$binary'; tmux -L '$socket' wait-for -S finished; sleep 60"
  timeout 20 tmux -L "$socket" wait-for finished
  tmux -L "$socket" capture-pane -p -t screen
  tmux -L "$socket" kill-server
}

# check NAME MODE NODES SORT ROW=TEXT...: rows not named must be empty up to row 15
check() {
  local name=$1 mode=$2 nodes=$3 sort=$4
  shift 4
  local dir="$work/$name"
  write_setup "$dir" "$mode" "$nodes" "$sort"
  local screen
  screen=$(screen_of "$dir")
  local -A want=(
    [1]="BOARDLST v2.1 - BBS List Builder"
    [3]="Builds BOARDLST.LST from the questionnaire answers of your callers' boards."
    [4]="Settings are read from BOARDLST.CFG in the current directory."
  )
  local pair
  for pair in "$@"; do want[${pair%%=*}]=${pair#*=}; done
  local row got ok=1
  for row in $(seq 1 15); do
    got=$(sed -n "${row}p" <<<"$screen" | sed 's/ *$//')
    if [ "$got" != "${want[$row]:-}" ]; then
      echo "$name: row $row is '$got', expected '${want[$row]:-}'"
      ok=0
    fi
  done
  if [ $ok = 1 ]; then echo "ok   $name"; else failures=$((failures + 1)); echo "$screen"; fi
}

working="Working... Creating output file called BOARDLST.LST"
check coded-unsorted C 1 N 10="$working" 11="Done!"
check coded-sorted C 1 SN 10="Sorting..." 12="$working" 13="Done!"
check text-unsorted T 1 N 11="Output is in TEXT" 12="$working" 13="Done!"
check text-sorted T 1 SN 10="Sorting..." 13="Output is in TEXT" 14="$working" 15="Done!"
check coded-three-nodes C 3 N 10="$working" 13="Multi-Node System!  Adding Node #3" 14="Done!"
check text-sorted-three-nodes T 3 SN 10="Sorting..." \
  13="Multi-Node System!  Adding Node #3" 14="Done!"

[ $failures = 0 ] || { echo "$failures screen(s) wrong"; exit 1; }
