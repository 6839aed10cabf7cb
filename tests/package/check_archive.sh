#!/bin/sh
# Makes the release archive with CPack and compares its file list with the
# expected one for the platform.   check_archive.sh CPACK BUILD_DIR EXPECTED
set -eu
cpack=$1 build=$2 expected=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$cpack" --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
archive=$(find "$out" -maxdepth 1 -name "getsize-*.zip" -o -maxdepth 1 -name "getsize-*.tar.gz")
top=$(basename "$archive" | sed 's/\.zip$//; s/\.tar\.gz$//')
cmake -E tar tf "$archive" | sed "s|^$top/||" | grep -v '/$' | LC_ALL=C sort > "$out/actual"
if ! diff -u "$expected" "$out/actual"; then
  echo "FAIL: $(basename "$archive") differs from $(basename "$expected")" >&2
  exit 1
fi
echo "$(basename "$archive"): $(wc -l < "$out/actual") files as expected"
