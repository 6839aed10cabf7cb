#!/usr/bin/env bash
# The one place that fetches Debian packages, one run on this machine at a
# time (scripts/package-lock.sh):
#   install-packages.sh PACKAGE...           install, as root
#                                            (scripts/as-root.sh), those
#                                            not installed yet
#   install-packages.sh --unpack DIR PACKAGE...   download and unpack them
#                                            into DIR, not installed: other
#                                            architectures' runtimes for
#                                            qemu to run
set -euo pipefail
here=$(dirname "$0")
update() { sh "$here/as-root.sh" apt-get update -qq; }

if [ "${1:-}" = --unpack ]; then
  root=$2
  shift 2
  mkdir -p "$root/debs"
  fetch() { (cd "$root/debs" && apt-get download -q "$@" >/dev/null 2>&1); }
  # The package lists may be older than the archive, or gone.
  if ! fetch "$@"; then
    sh "$here/package-lock.sh" bash "$0" --update
    fetch "$@"
  fi
  for deb in "$root"/debs/*.deb; do
    dpkg-deb -x "$deb" "$root"
  done
  rm -rf "$root/debs"
  exit
fi
if [ "${1:-}" = --update ]; then  # under the lock, by --unpack
  update
  exit
fi

missing() {
  missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' ||
      missing+=("$p")
  done
}

missing "$@"
[ ${#missing[@]} -gt 0 ] || exit 0
if ! sh "$here/as-root.sh" --can; then
  echo "missing packages: ${missing[*]}; installing them needs root or sudo, and this user has neither. The library alone needs only a C++ compiler and CMake: cmake -B build && cmake --build build" >&2
  exit 1
fi
# Once the lock is held, what another run installed meanwhile is there.
[ -n "${GETSIZE_PACKAGE_LOCK:-}" ] ||
  exec sh "$here/package-lock.sh" bash "$0" "$@"
missing "$@"
[ ${#missing[@]} -gt 0 ] || exit 0

# wine32 runs the 32-bit programs; libc6:arm64 lets the arm64 packages be
# built and installed beside the amd64 ones, and brings arm64's lists.
for arch in i386 arm64; do
  dpkg --print-foreign-architectures | grep -qx $arch ||
    sh "$here/as-root.sh" dpkg --add-architecture $arch
done
# What a package only recommends is not installed: each command's list
# names all it needs (scripts/setup.sh), and no more comes along.
echo "installing: ${missing[*]}"
update
sh "$here/as-root.sh" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
