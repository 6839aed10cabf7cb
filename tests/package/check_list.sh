#!/bin/sh
# Compares an archive's file list, below its one top folder, with the
# expected one.   check_list.sh ARCHIVE EXPECTED
set -eu
archive=$1 expected=$2
top=$(basename "$archive" | sed 's/\.zip$//; s/\.tar\.gz$//')
# From its folder: in the C locale CMake opens no path with non-ASCII
# letters in it.
actual=$(cd "$(dirname "$archive")" && cmake -E tar tf "$(basename "$archive")" | sed "s|^$top/||" | grep -v -e '/$' -e '^$' | LC_ALL=C sort)
if ! printf '%s\n' "$actual" | diff -u "$expected" -; then
  echo "FAIL: $(basename "$archive") differs from $(basename "$expected")" >&2
  exit 1
fi
echo "$(basename "$archive"): $(printf '%s\n' "$actual" | wc -l) files as expected"
