#!/bin/sh
# Installs the Linux build into a fresh prefix and builds two hosts against
# it, one with find_package and one with pkg-config; both must call GetSize.
#   run.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null

cmake -S "$source/tests/consumer/cmake" -B "$work/cmake" \
  -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/cmake" >/dev/null
LD_LIBRARY_PATH="$work/prefix/lib" "$work/cmake/consumer" "$source/LICENSE"

export PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig"
cc -o "$work/pc_consumer" "$source/tests/consumer/consumer.c" \
  $(pkg-config --cflags --libs getsize)
LD_LIBRARY_PATH="$work/prefix/lib" "$work/pc_consumer" "$source/LICENSE"
echo "find_package and pkg-config consumers: ok (version $(pkg-config --modversion getsize))"
