#!/usr/bin/env bash
# Rewrites viewer/tests/golden/ from the viewer's output. Build first (cmake --build --preset
# release), run this with the build directory (default build/release), then read the diff before
# committing it.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
tests=$build/viewer/tests/boardlst_view_tests
[[ -x $tests ]] || tests=$build/tests/boardlst_view_tests  # the viewer built on its own
BOARDLST_UPDATE_GOLDEN=1 "$tests" --gtest_filter='ViewerRunTest.*MatchesItsGolden'
git status --short viewer/tests/golden
