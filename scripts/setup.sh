#!/usr/bin/env bash
# Installs what building and testing both forms needs, and nothing that is
# already there: `setup.sh [MORE_PACKAGES...]`. Wine and musl for ARM64 are
# unpacked into caches of their own (scripts/wine-arm64.sh, musl-arm64.sh),
# and what the npm package's tests take from npm into a third
# (scripts/npm-cache.sh).
set -euo pipefail

packages=(cmake g++ make python3 libgtest-dev googletest libbenchmark-dev strace
          valgrind
          clang libclang-rt-14-dev
          pkg-config
          g++-mingw-w64-i686 binutils-mingw-w64-i686
          g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64
          wine wine64 wine32:i386
          g++-aarch64-linux-gnu qemu-user
          clang-19 lld-19 llvm-19 mingw-w64-common
          libc6:arm64
          musl musl-dev musl-tools
          zip unzip debhelper dpkg-dev lintian man-db fakechroot checksec blhc
          fuse3 libfuse3-dev
          golang-go default-jdk-headless libjna-java rustc luajit
          mono-mcs mono-runtime
          python3-build python3-venv python3-setuptools python3-wheel cargo
          nodejs
          "$@")

bash "$(dirname "$0")/install-packages.sh" "${packages[@]}"
bash "$(dirname "$0")/wine-arm64.sh" install
bash "$(dirname "$0")/musl-arm64.sh" install
bash "$(dirname "$0")/npm-cache.sh" install
