#!/usr/bin/env bash
# Installs those of the Debian packages named that are not installed yet,
# as root (scripts/as-root.sh), one run on this machine at a time
# (scripts/package-lock.sh).   install-packages.sh PACKAGE...
set -euo pipefail
here=$(dirname "$0")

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
sh "$here/as-root.sh" apt-get update -qq
sh "$here/as-root.sh" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
