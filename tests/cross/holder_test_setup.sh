# What the cross tests share in which a Windows helper holds something (the directory's lock, an
# open file) while the program runs. Sourced by such a test with its arguments,
#   PROGRAM HELPER INPUTS_DIR GOLDEN_DIR,
# which it gives as full paths in $program, $hold, $inputs and $golden, after test_start.sh.
source "$(dirname "${BASH_SOURCE[0]}")/test_start.sh"
program=$(realpath "$1")
hold=$(realpath "$2")
inputs=$(realpath "$3")
golden=$(realpath "$4")

# Waits until the helper whose output goes to the file $1 says it holds what it was given; $2 says
# what that is, for the failure.
wait_until_held() {
  for _ in $(seq 300); do
    grep -q '^held' "$1" 2>/dev/null && return 0
    grep -q '^busy' "$1" 2>/dev/null && break
    sleep 0.1
  done
  echo "FAIL the helper could not $2: $(cat "$1")"
  exit 1
}

# Runs the program in the folder $1, with the arguments after the first five, while the helper
# holds the file $2 there open for $3 ms without letting it be replaced (hold_open_list), and
# checks what the run did with it: held for a moment, the file was waited for and is now the same
# as $4; held for longer than a run waits, the run ended with status 1 and a line of standard error
# starting with $5, and the file is as it was. Standard output is left in $work/screen.
run_while_held() {
  local folder=$1 name=$2 hold_ms=$3 new=$4 message=$5
  shift 5
  cp "$folder/$name" "$work/before"
  (cd "$folder" && "$hold" "$name" "$hold_ms" >"$work/holder.out") &
  wait_until_held "$work/holder.out" "open $name"
  local status=0
  (cd "$folder" && "$program" "$@" >"$work/screen" 2>"$work/errors" </dev/null) || status=$?
  if ((hold_ms < 5000)); then
    [[ $status == 0 ]] || fail "$name held for a moment: status $status: $(cat "$work/errors")"
    cmp -s "$folder/$name" "$new" || fail "$name held for a moment was not replaced by $new"
  else
    [[ $status == 1 ]] || fail "$name held for long: status $status"
    grep -q "^$message" "$work/errors" ||
      fail "$name held for long: standard error was: $(cat "$work/errors")"
    cmp -s "$folder/$name" "$work/before" || fail "the old $name was changed"
  fi
  kill $(jobs -p) 2>/dev/null || true
  wait
}
