#!/bin/sh
# Installs the Debian packages into this machine, this machine's
# architecture and every other of forms.txt whose C library is installed
# here side by side (multiarch), builds one host with pkg-config and one
# with find_package, with no path hints, and a host for each other
# architecture with its cross compiler and pkg-config path, runs them on a
# real file (those under qemu), then purges the packages and checks that
# none of their files remains.   deb_consumers.sh DIST_DIR SOURCE_DIR
# (as root or with sudo, through scripts/as-root.sh; one such step on the
# machine at a time, through scripts/package-lock.sh)
set -eu
dist=$(realpath "$1") source=$(realpath "$2")
[ -n "${GETSIZE_PACKAGE_LOCK:-}" ] ||
  exec sh "$source/scripts/package-lock.sh" sh "$0" "$@"
as_root() { sh "$source/scripts/as-root.sh" "$@"; }
fail() { echo "FAIL: $*" >&2; exit 1; }
native=$(dpkg --print-architecture)
# ARCH TRIPLET MULTIARCH EMULATOR of each other architecture installed.
others=
packages="libgetsize-dev:$native libgetsize1:$native"
# The packages to install, copied where a list of their paths is words:
# the release's folder may have a space in its name.
debs=$(mktemp -d)
trap 'rm -rf "$debs"' EXIT
cp "$dist"/libgetsize1_*_"$native".deb "$dist"/libgetsize-dev_*_"$native".deb "$debs/"
while read -r arch triplet multiarch emulator; do
  [ "$arch" != - ] && [ "$arch" != "$native" ] || continue
  # Debian 12's security archive keeps fewer architectures than its main
  # one: a C library that cannot be at this machine's version is not here.
  if ! dpkg-query -W -f='${Status}' "libc6:$arch" 2>/dev/null | grep -q 'ok installed'; then
    echo "not installed: the $arch packages, as libc6:$arch cannot be installed here (scripts/setup.sh); lintian and the other checks read them"
    continue
  fi
  others="$others$arch $triplet $multiarch $emulator
"
  packages="$packages libgetsize-dev:$arch libgetsize1:$arch"
  cp "$dist"/libgetsize1_*_"$arch".deb "$dist"/libgetsize-dev_*_"$arch".deb "$debs/"
done <<EOF
$(sh "$source/scripts/forms.sh" libc=glibc debian triplet multiarch emulator)
EOF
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
trap 'purge; rm -rf "$work" "$debs"' EXIT
trap 'exit 1' HUP INT TERM

# Files every architecture installs must be the same bytes.
dpkg-deb -x "$dist"/libgetsize-dev_*_"$native".deb "$work/dev-$native"
while read -r arch triplet multiarch emulator; do
  [ -n "$arch" ] || continue
  dpkg-deb -x "$dist"/libgetsize-dev_*_"$arch".deb "$work/dev-$arch"
  for shared in usr/include/getsize.h usr/share/man/man3/GetSize.3.gz; do
    cmp "$work/dev-$native/$shared" "$work/dev-$arch/$shared" ||
      fail "$shared differs between $native and $arch"
  done
done <<EOF
$others
EOF

as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$debs"/*.deb >/dev/null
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

hosts=
while read -r arch triplet multiarch emulator; do
  [ -n "$arch" ] || continue
  flags=$(PKG_CONFIG_LIBDIR=/usr/lib/$multiarch/pkgconfig:/usr/share/pkgconfig \
    pkg-config --cflags --libs getsize)
  # shellcheck disable=SC2086  # the flags are words
  "$triplet-gcc" -o "$work/host-$arch" "$source/tests/consumer/consumer.c" $flags
  [ "$(bash "$source/scripts/emulator.sh" "$emulator" "$work/host-$arch" \
    "$source/LICENSE")" = "$want" ] ||
    fail "$arch pkg-config host"
  hosts="$hosts, $arch"
done <<EOF
$others
EOF

purge
left=$(while read -r path; do
  if [ -e "$path" ] || [ -L "$path" ]; then echo "$path"; fi
done < "$work/files")
[ -z "$left" ] || fail "left after purge: $left"
echo "pkg-config, find_package and the other architectures' hosts ($native$hosts): ok; $(wc -l < "$work/files") files installed, none left after purge"
