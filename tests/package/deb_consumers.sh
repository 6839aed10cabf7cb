#!/bin/sh
# Installs the Debian packages into this machine, amd64 and arm64 side by
# side (multiarch), builds one host with pkg-config and one with
# find_package, with no path hints, and an AArch64 host with the cross
# compiler and arm64's pkg-config path, runs them on a real file (the last
# under qemu), then purges the packages and checks that none of their files
# remains.   deb_consumers.sh DIST_DIR SOURCE_DIR
# (as root or with sudo, through scripts/as-root.sh; one such step on the
# machine at a time, through scripts/package-lock.sh)
set -eu
dist=$(realpath "$1") source=$(realpath "$2")
[ -n "${GETSIZE_PACKAGE_LOCK:-}" ] ||
  exec sh "$source/scripts/package-lock.sh" sh "$0" "$@"
as_root() { sh "$source/scripts/as-root.sh" "$@"; }
fail() { echo "FAIL: $*" >&2; exit 1; }
packages="libgetsize-dev:amd64 libgetsize1:amd64 libgetsize-dev:arm64 libgetsize1:arm64"
# Packages of this name installed before are someone else's: this step
# purges only what it installed itself.
for p in $packages; do
  if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
    fail "$p is installed already; this step installs and purges its own (apt-get purge $packages)"
  fi
done
work=$(mktemp -d)
installed=
purge() {
  [ -n "$installed" ] || return 0
  as_root apt-get purge -y -qq $packages >/dev/null 2>&1 || true
  installed=
}
trap 'purge; rm -rf "$work"' EXIT
trap 'exit 1' HUP INT TERM

# Files both architectures install must be the same bytes.
for arch in amd64 arm64; do
  dpkg-deb -x "$dist"/libgetsize-dev_*_$arch.deb "$work/dev-$arch"
done
for shared in usr/include/getsize.h usr/share/man/man3/GetSize.3.gz; do
  cmp "$work/dev-amd64/$shared" "$work/dev-arm64/$shared" ||
    fail "$shared differs between amd64 and arm64"
done

as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
  "$dist"/libgetsize1_*_amd64.deb "$dist"/libgetsize-dev_*_amd64.deb \
  "$dist"/libgetsize1_*_arm64.deb "$dist"/libgetsize-dev_*_arm64.deb >/dev/null
installed=yes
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

arm64_flags=$(PKG_CONFIG_LIBDIR=/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig \
  pkg-config --cflags --libs getsize)
aarch64-linux-gnu-gcc -o "$work/arm64_host" "$source/tests/consumer/consumer.c" \
  $arm64_flags
[ "$(bash "$source/scripts/emulator.sh" linux-arm64 "$work/arm64_host" \
  "$source/LICENSE")" = "$want" ] ||
  fail "AArch64 pkg-config host"

purge
left=$(while read -r path; do
  if [ -e "$path" ] || [ -L "$path" ]; then echo "$path"; fi
done < "$work/files")
[ -z "$left" ] || fail "left after purge: $left"
echo "pkg-config, find_package and AArch64 hosts: ok; $(wc -l < "$work/files") files installed, none left after purge"
