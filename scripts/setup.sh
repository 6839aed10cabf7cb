#!/usr/bin/env bash
# Installs what building and testing both forms needs, and nothing that is
# already there: `setup.sh [MORE_PACKAGES...]`.
set -euo pipefail

packages=(cmake g++ make python3 libgtest-dev googletest libbenchmark-dev strace
          valgrind
          clang libclang-rt-14-dev
          pkg-config
          g++-mingw-w64-i686 binutils-mingw-w64-i686
          g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64
          wine wine64 wine32:i386
          g++-aarch64-linux-gnu qemu-user
          clang-16 lld-16 llvm-16 mingw-w64-common
          zip debhelper dpkg-dev lintian man-db fakechroot checksec blhc
          "$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' ||
    missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=
[ "$(id -u)" -eq 0 ] || sudo=sudo
# wine32 runs the 32-bit programs; it comes from the i386 architecture.
dpkg --print-foreign-architectures | grep -qx i386 ||
  $sudo dpkg --add-architecture i386
echo "installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
