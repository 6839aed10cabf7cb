#!/bin/sh
# Installs the Debian packages into this machine, builds one host with
# pkg-config and one with find_package, with no path hints, runs both on a
# real file, then purges the packages and checks that none of their files
# remains.   deb_consumers.sh DIST_DIR SOURCE_DIR   (as root)
set -eu
dist=$(realpath "$1") source=$(realpath "$2")
work=$(mktemp -d)
packages="libgetsize-dev libgetsize1"
purge() { apt-get purge -y -qq $packages >/dev/null 2>&1 || true; }
trap 'purge; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
  "$dist"/libgetsize1_*_amd64.deb "$dist"/libgetsize-dev_*_amd64.deb >/dev/null
# Files and links only: the folders they lie in are shared with others.
dpkg -L $packages | while read -r path; do
  [ -d "$path" ] || echo "$path"
done > "$work/files"

includedir=$(pkg-config --variable=includedir getsize)
libdir=$(pkg-config --variable=libdir getsize)
[ -f "$includedir/getsize.h" ] || fail "no getsize.h in includedir $includedir"
[ -e "$libdir/libgetsize.so" ] || fail "no libgetsize.so in libdir $libdir"

cc -o "$work/pc_host" "$source/tests/consumer/consumer.c" \
  $(pkg-config --cflags --libs getsize)
want=$(wc -c < "$source/LICENSE")
[ "$("$work/pc_host" "$source/LICENSE")" = "$want" ] || fail "pkg-config host"

cmake -S "$source/tests/consumer/cmake" -B "$work/cmake" >/dev/null
cmake --build "$work/cmake" >/dev/null
[ "$("$work/cmake/consumer" "$source/LICENSE")" = "$want" ] ||
  fail "find_package host"

purge
left=$(while read -r path; do
  if [ -e "$path" ] || [ -L "$path" ]; then echo "$path"; fi
done < "$work/files")
[ -z "$left" ] || fail "left after purge: $left"
echo "pkg-config and find_package hosts: ok; $(wc -l < "$work/files") files installed, none left after purge"
