#!/bin/sh
# Builds and installs the library as a machine with only a compiler and
# CMake does: with GoogleTest, Google Benchmark and Python hidden, the plain
# commands build it, configure says in one line that the tests are left
# out, and the install tree is the release's. Asked for outright, tests
# without GoogleTest stop the configure.
#   library_only.sh SOURCE_DIR
set -eu
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
unset CMAKE_BUILD_TYPE
set -- -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON

cmake -S "$source" -B "$work/build" "$@" >"$work/configure.log" 2>&1 &&
  cmake --build "$work/build" >"$work/build.log" 2>&1 &&
  cmake --install "$work/build" --prefix "$work/prefix" >/dev/null 2>&1 ||
  { cat "$work"/*.log >&2; fail "no library"; }
said=$(grep -ci -e googletest -e gtest "$work/configure.log") || true
[ "$said" -eq 1 ] ||
  { cat "$work/configure.log"; fail "$said lines name GoogleTest"; }
grep -x -- '-- GoogleTest not found: building without the tests' \
  "$work/configure.log" >/dev/null || fail "configure does not say why"
(cd "$work/prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) |
  diff -u "$source/tests/package/linux.txt" - || fail "the install tree differs"

if cmake -S "$source" -B "$work/asked" "$@" -DGETSIZE_TESTS=ON \
     >"$work/asked.log" 2>&1 || ! grep -q GTest "$work/asked.log"; then
  cat "$work/asked.log"
  fail "GETSIZE_TESTS=ON configures without GoogleTest"
fi
echo "the library alone: built and installed without GoogleTest;" \
  "tests asked for stop the configure"
