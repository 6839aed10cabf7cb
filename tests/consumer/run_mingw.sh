#!/bin/sh
# Unpacks the Windows release archive, made as the release makes it
# (scripts/archive.sh), and builds a host against it as a MinGW-w64 user
# would: the cross toolchain, find_package, the import library. The host
# then runs under Wine beside the archive's DLL.
#   run_mingw.sh BUILD_DIR SOURCE_DIR TOOLCHAIN_FILE ARCHIVE_NAME
set -eu
build=$(realpath "$1") source=$(realpath "$2") toolchain=$(realpath "$3")
name=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bash "$source/scripts/archive.sh" "$build" "$work/package" "$name" zip >/dev/null
(cd "$work" && cmake -E tar xf "package/$name.zip")
prefix=$work/$name

cmake -S "$source/tests/consumer/cmake" -B "$work/host" \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_EXE_LINKER_FLAGS=-static >/dev/null
cmake --build "$work/host" >/dev/null
cp "$prefix/bin/getsize.dll" "$work/host/"

# A relative path: Wine's programs see the same current folder.
want=$(wc -c < "$source/LICENSE")
got=$(cd "$source" && bash scripts/emulator.sh wine "$build" \
      "$work/host/consumer.exe" LICENSE | tr -d '\r')
[ "$got" = "$want" ] || { echo "FAIL: host said $got, LICENSE is $want bytes" >&2; exit 1; }
echo "MinGW host against $(basename "$prefix"): LICENSE is $got bytes"
