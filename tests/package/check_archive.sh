#!/bin/sh
# Makes the release archive with CPack and compares its file list with the
# expected one for the platform.   check_archive.sh CPACK BUILD_DIR EXPECTED
set -eu
cpack=$1 build=$2 expected=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$cpack" --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
archive=$(find "$out" -maxdepth 1 -name "getsize-*.zip" -o -maxdepth 1 -name "getsize-*.tar.gz")
sh "$(dirname "$0")/check_list.sh" "$archive" "$expected"
