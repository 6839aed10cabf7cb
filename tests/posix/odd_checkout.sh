#!/bin/sh
# The library alone, configured, built and installed from a copy of the
# source at a path with a space, an apostrophe and a non-ASCII letter in
# it, inside a folder only its owner may enter, under umask 077 and the C
# locale: a checkout as users make them. The C host's tables then run on
# the library installed there.   odd_checkout.sh SOURCE_DIR TABLE_HOST
set -eu
source=$1 table_host=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copy="$work/my work/it's é/getsize"
mkdir -p "$copy"
for entry in "$source"/* "$source"/.[!.]*; do
  case ${entry##*/} in build | dist | .git | '.[!.]*') continue ;; esac
  cp -R "$entry" "$copy/"
done
umask 077
export LC_ALL=C
cmake -S "$copy" -B "$copy/build" -DGETSIZE_TESTS=OFF -DGETSIZE_EXAMPLES=OFF \
  >/dev/null
cmake --build "$copy/build" -j 4 >/dev/null
cmake --install "$copy/build" --prefix "$copy/prefix" >/dev/null
[ -f "$copy/prefix/include/getsize.h" ] || { echo "FAIL: no header installed" >&2; exit 1; }
"$table_host" "$(ls "$copy"/prefix/lib*/libgetsize.so)" >/dev/null ||
  { echo "FAIL: the library installed from $copy fails the C host's tables" >&2; exit 1; }
echo "library built, installed and called from $copy"
