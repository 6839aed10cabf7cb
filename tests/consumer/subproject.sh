#!/bin/sh
# Builds a parent project that vendors getsize, without GoogleTest, by
# add_subdirectory of a copy of the source tree or by FetchContent from a
# git repository of it, and checks that getsize stays out of its way: the
# parent's program calls GetSize; its cache keeps its empty build type and
# gains nothing but getsize's own entries; getsize defines the library and
# no other target, no CTest or CPack files and no test of the parent's; and
# the parent's install holds getsize's files only with GETSIZE_INSTALL=ON.
#   subproject.sh add_subdirectory|fetchcontent SOURCE_DIR
set -eu
mode=$1 source=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL ($mode): $*" >&2; exit 1; }
# A build type from the environment would be the parent's own choice.
unset CMAKE_BUILD_TYPE

# The source as it is now, committed or not, without its build trees.
mkdir "$work/getsize"
for entry in "$source"/* "$source"/.[!.]*; do
  case ${entry##*/} in build | dist | .git | '.[!.]*') continue ;; esac
  cp -R "$entry" "$work/getsize/"
done

if [ "$mode" = fetchcontent ]; then
  command -v git >/dev/null ||
    exec sh "$here/../../cmake/skip.sh" "FetchContent needs git"
  # A repository of its own: an exported tree has none, and a checkout's
  # may lack what is not committed yet.
  unset GIT_DIR GIT_WORK_TREE GIT_INDEX_FILE
  git -C "$work/getsize" init -q
  git -C "$work/getsize" add -A
  git -C "$work/getsize" -c user.name=test -c user.email=test@invalid \
    -c commit.gpgsign=false commit -q --no-verify -m source
  vendor="-DVENDOR_GIT=$work/getsize"
  tag="-DVENDOR_TAG=$(git -C "$work/getsize" rev-parse HEAD)"
else
  vendor="-DVENDOR_SOURCE=$work/getsize"
  tag=
fi

build=$work/build
configure() {  # configure [CMAKE_ARGS...]
  rm -f "$work/build.log"
  cmake -S "$here/subproject" -B "$build" \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON "$vendor" ${tag:+"$tag"} "$@" >"$work/configure.log" 2>&1 &&
    cmake --build "$build" >"$work/build.log" 2>&1 ||
    { cat "$work"/*.log >&2; fail "parent does not build"; }
  for file in CPackConfig.cmake DartConfiguration.tcl; do
    [ ! -e "$build/$file" ] ||
      fail "$file in the parent's build (${*:-no options})"
  done
}
installed() {  # installed PREFIX: the files an install of the parent makes
  cmake --install "$build" --prefix "$1" >/dev/null
  (cd "$1" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
}
configure

want=$(wc -c <"$source/LICENSE")
got=$("$build/consumer" "$source/LICENSE") || fail "consumer exits $?"
[ "$got" -eq "$want" ] || fail "consumer reads $got bytes, not $want"

cache=$build/CMakeCache.txt
grep -qx 'CMAKE_BUILD_TYPE:STRING=' "$cache" ||
  fail "build type in the parent's cache: $(grep '^CMAKE_BUILD_TYPE:' "$cache")"
# What CMake and FetchContent keep, the parent's own, and getsize's.
kept='^(_?CMAKE_|FETCHCONTENT_|GIT_EXECUTABLE$'
kept="$kept|parent_|VENDOR_|GETSIZE_|getsize_)"
leaked=$(sed -n 's/^\([A-Za-z_][A-Za-z0-9_.+]*\)[-A-Z]*:[A-Z]*=.*/\1/p' \
  "$cache" | grep -Ev "$kept") || true
[ -z "$leaked" ] || fail "in the parent's cache: $(echo $leaked)"

targets=$(cat "$build/vendored_targets.txt")
[ "$targets" = getsize ] || fail "targets besides the library: $(echo $targets)"
ctest --test-dir "$build" -N | grep -qx 'Total Tests: 0' ||
  fail "tests in the parent's run: $(ctest --test-dir "$build" -N)"

files=$(installed "$work/default")
[ "$files" = bin/consumer ] || fail "installed by default: $(echo $files)"

# Asked for, the parent's install holds the release's files.
configure -DGETSIZE_INSTALL=ON
(echo bin/consumer
  sed 's/-release\.cmake$/-noconfig.cmake/' "$source/tests/package/linux.txt") |
  LC_ALL=C sort >"$work/expected"
installed "$work/asked" | diff -u "$work/expected" - ||
  fail "GETSIZE_INSTALL=ON installs other files than the release's"
echo "$mode: the parent builds and installs, getsize adds only its library"
