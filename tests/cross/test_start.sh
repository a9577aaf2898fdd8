# The start the cross test scripts share (sourced first): strict mode, a work folder in $work that
# goes away, with any helper still running, when the test ends, and fail, which notes a failure
# and goes on.
set -euo pipefail
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait; rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL $*"
  failed=1
}
