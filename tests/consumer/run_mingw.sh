#!/bin/sh
# Unpacks the Windows release archive and builds a host against it as a
# MinGW-w64 user would: the cross toolchain, find_package, the import
# library. The host then runs under Wine beside the archive's DLL.
#   run_mingw.sh BUILD_DIR SOURCE_DIR TOOLCHAIN_FILE
set -eu
build=$(realpath "$1") source=$(realpath "$2") toolchain=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null
(cd "$work" && cmake -E tar xf package/getsize-*.zip)
prefix=$(find "$work" -maxdepth 1 -name 'getsize-*' -type d)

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
