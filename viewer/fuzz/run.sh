#!/usr/bin/env bash
# Builds the viewer's libFuzzer target with clang (AddressSanitizer and UBSan) and runs it for a
# bounded time, starting from the test lists. A crash or a broken promise of a form stops it with
# the input that did it saved in the build directory.
# usage: viewer/fuzz/run.sh [SECONDS] (default 60)
set -euo pipefail
seconds=${1:-60}
viewer=$(cd "$(dirname "$0")/.." && pwd)
build=${BOARDLST_FUZZ_BUILD:-$viewer/../build/view-fuzz}
cmake -S "$viewer" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBOARDLST_FUZZ=ON -DBOARDLST_TESTS=OFF >/dev/null
cmake --build "$build" --target boardlst_view_fuzz -j2
corpus=$build/corpus
mkdir -p "$corpus"
cp "$viewer"/tests/data/*.lst "$corpus"/
cd "$build"
./boardlst_view_fuzz -max_total_time="$seconds" -max_len=8192 -print_final_stats=1 \
  -dict="$viewer/fuzz/escapes.dict" "$corpus"
