#!/bin/sh
# The library alone, as a machine with only a compiler and CMake builds it
# and as users check out: from a copy of the source at a path with a space,
# an apostrophe and a non-ASCII letter in it, inside a folder only its owner
# may enter, under umask 077 and the C locale, with GoogleTest, Google
# Benchmark and Python hidden. The plain commands build it, configure says
# in one line that the tests are left out, the install tree is the
# release's, the case runner passes on the library installed there, and
# hosts build against it with find_package and with pkg-config. Asked for
# outright, tests without GoogleTest stop the configure.
#   library_only.sh SOURCE_DIR CASE_RUNNER
set -eu
source=$1 case_runner=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
copy="$work/my work/it's é/getsize"
mkdir -p "$copy"
for entry in "$source"/* "$source"/.[!.]*; do
  case ${entry##*/} in build | dist | .git | '.[!.]*') continue ;; esac
  cp -R "$entry" "$copy/"
done
umask 077
export LC_ALL=C
unset CMAKE_BUILD_TYPE
set -- -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON

cmake -S "$copy" -B "$copy/build" "$@" >"$work/configure.log" 2>&1 &&
  cmake --build "$copy/build" -j 4 >"$work/build.log" 2>&1 &&
  cmake --install "$copy/build" --prefix "$copy/prefix" >/dev/null 2>&1 &&
  cmake --install "$copy/build" --prefix "$work/prefix" >/dev/null 2>&1 ||
  { cat "$work"/*.log >&2; fail "no library from $copy"; }
said=$(grep -ci -e googletest -e gtest "$work/configure.log") || true
[ "$said" -eq 1 ] ||
  { cat "$work/configure.log"; fail "$said lines name GoogleTest"; }
grep -x -- '-- GoogleTest not found: building without the tests' \
  "$work/configure.log" >/dev/null || fail "configure does not say why"
(cd "$work/prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) |
  diff -u "$source/tests/package/linux.txt" - || fail "the install tree differs"
"$case_runner" "$copy/prefix/lib/libgetsize.so" >/dev/null ||
  fail "the library installed in $copy fails the case runner"

cmake -S "$copy/tests/consumer/cmake" -B "$work/cmake" \
  -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/cmake" >/dev/null
LD_LIBRARY_PATH="$work/prefix/lib" "$work/cmake/consumer" "$source/LICENSE"
# The README's pkg-config line as printed, against an install in a folder
# whose name holds a space and a non-ASCII letter (pkg-config reads none
# with an apostrophe).
pc_prefix="$work/pre fix é"
cmake --install "$copy/build" --prefix "$pc_prefix" >/dev/null
export PKG_CONFIG_PATH="$pc_prefix/lib/pkgconfig"
mkdir "$work/pc"
cp "$source/tests/consumer/consumer.c" "$work/pc/app.c"
(
  cd "$work/pc"
  eval "cc app.c $(pkg-config --cflags --libs getsize)"
) || fail "the README's pkg-config line fails"
LD_LIBRARY_PATH="$pc_prefix/lib" "$work/pc/a.out" "$source/LICENSE"

if cmake -S "$copy" -B "$work/asked" "$@" -DGETSIZE_TESTS=ON \
     >"$work/asked.log" 2>&1 || ! grep -q GTest "$work/asked.log"; then
  cat "$work/asked.log"
  fail "GETSIZE_TESTS=ON configures without GoogleTest"
fi
echo "the library alone: built and installed from $copy without GoogleTest," \
  "asked by the case runner and by find_package and pkg-config hosts" \
  "(version $(pkg-config --modversion getsize)); tests asked for stop the configure"
