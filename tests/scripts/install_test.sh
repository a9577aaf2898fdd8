#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a user gets: the static boardlst in
# bin/, its manual page (and the viewer's, where the viewer is built), compressed, in
# share/man/man1/, that man renders without warnings, and a --help and --version that agree with
# the page.
# Usage: install_test.sh BUILD_DIR EXPECT_STATIC(0|1)
set -euo pipefail
build=$1
expect_static=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

program="$prefix/bin/boardlst"
page="$prefix/share/man/man1/boardlst.1.gz"
fail() { echo "FAIL: $*"; exit 1; }
[ -x "$program" ] || fail "bin/boardlst is missing"
[ -f "$page" ] || fail "share/man/man1/boardlst.1.gz is missing"
if [ "$expect_static" = 1 ]; then
  file "$program" | grep -q "statically linked" || fail "bin/boardlst is not static: $(file "$program")"
fi

manuals=("$page")
[ ! -e "$prefix/bin/boardlst-view" ] || manuals+=("$prefix/share/man/man1/boardlst-view.1.gz")
for manual in "${manuals[@]}"; do
  [ -f "$manual" ] || fail "$manual is missing"
  gzip -t "$manual" || fail "$manual is not compressed"
  warnings=$(MANWIDTH=80 man --warnings -l "$manual" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man warns on $(basename "$manual"): $warnings"
done
rendered=$(MANWIDTH=80 man -l "$page" 2>/dev/null)

version=$("$program" --version)
[ "$version" = "boardlst 2.1" ] || fail "--version says '$version'"
grep -q "$version" <<<"$rendered" || fail "the page does not name $version"
help=$("$program" --help)
for option in --help --version -h --check -c --quiet -q --strict --export --output; do
  grep -q -- "$option" <<<"$help" || fail "--help does not mention $option"
  grep -q -- "$option" <<<"$rendered" || fail "the page does not mention $option"
done
for file in boardlst.cfg boardlst.lst ad#1.bbs; do
  grep -q "$file" <<<"$help" || fail "--help does not mention $file"
  grep -q "$file" <<<"$rendered" || fail "the page does not mention $file"
done
echo "install layout, manual page, --help and --version: ok"
