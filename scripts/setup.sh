#!/usr/bin/env bash
# Installs what a command needs, and nothing that is already there:
#   setup.sh demo            what scripts/demo.sh builds and runs
#   setup.sh [PACKAGES...]   what building and testing every form needs,
#                            and the packages named
# Wine and musl for ARM64 are unpacked into caches of their own
# (scripts/wine-arm64.sh, musl-arm64.sh), and so are Debian 11 roots for the
# old-glibc test (debian11.sh), and what the npm package's tests take from
# npm (npm-cache.sh). One package a line: a new one
# joins the list of the command that needs it.
set -euo pipefail
here=$(dirname "$0")

# The demo: what every form's build needs (the presets' configure asks for
# GoogleTest, the glibc build's last step Python), Wine and qemu, and each
# form's own compilers and runtimes (forms.txt's packages column).
demo=(
  cmake
  g++
  make
  python3
  libgtest-dev
  googletest
  clang-19
  lld-19
  llvm-19
  mingw-w64-common
  wine
  wine64
  qemu-user
)

# The test command, besides the demo's: the suites' tools, the packaging
# and its checkers, the example hosts' languages and what builds the
# language packages.
tests=(
  libbenchmark-dev
  strace
  valgrind
  clang
  libclang-rt-14-dev
  clang-tools-19
  pkg-config
  zip
  unzip
  debhelper
  dpkg-dev
  build-essential
  lintian
  man-db
  fakechroot
  checksec
  blhc
  debootstrap
  fuse3
  libfuse3-dev
  golang-go
  default-jdk-headless
  libjna-java
  rustc
  luajit
  nodejs
  mono-mcs
  mono-runtime
  python3-build
  python3-venv
  python3-setuptools
  python3-wheel
  twine
  mono-xbuild
  cargo
  librust-cc-dev
  libstd-rust-dev-windows
  ruby
  ruby-ffi
  rubocop
  ruby-rubocop-packaging
)

# Each form's packages.
while read -r packages; do
  [ "$packages" != - ] || continue
  IFS=, read -r -a more <<<"$packages"
  demo+=("${more[@]}")
done < <(sh "$here/forms.sh" packages)

# npm for the npm package: Debian's, unless a Node install that has its own
# (NodeSource's, whose nodejs conflicts with Debian's npm) is on the PATH.
command -v npm >/dev/null || tests+=(npm)

if [ "${1:-}" = demo ]; then
  bash "$here/install-packages.sh" "${demo[@]}"
  bash "$here/wine-arm64.sh" install
  exit
fi
bash "$here/install-packages.sh" "${demo[@]}" "${tests[@]}" "$@"
# The C library of each other Debian architecture the release packages
# for, to install its packages beside this machine's (multiarch), where
# Debian has it at this machine's version: its security archive keeps fewer
# architectures than the main one.
# Those packages are built all the same, and their install check says which
# it leaves out.
here_arch=$(dpkg --print-architecture)
for arch in $(sh "$here/forms.sh" libc=glibc debian); do
  [ "$arch" = - ] || [ "$arch" = "$here_arch" ] ||
    bash "$here/install-packages.sh" "libc6:$arch" 2>/dev/null ||
    echo "setup.sh: libc6:$arch cannot be installed beside this machine's; its packages are built, not installed" >&2
done
bash "$here/wine-arm64.sh" install
bash "$here/musl-arm64.sh" install
bash "$here/debian11.sh" install
bash "$here/npm-cache.sh" install
