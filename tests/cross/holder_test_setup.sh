# What the cross tests share in which a Windows helper holds something (the directory's lock, an
# open file) while the program runs. Sourced by such a test with its arguments,
#   PROGRAM HELPER INPUTS_DIR GOLDEN_DIR,
# which it gives as full paths in $program, $hold, $inputs and $golden; $work is a folder that goes
# away, with the helpers still running, when the test ends. fail notes a failure and goes on.
set -euo pipefail
program=$(realpath "$1")
hold=$(realpath "$2")
inputs=$(realpath "$3")
golden=$(realpath "$4")
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait; rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL $*"
  failed=1
}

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
