#!/usr/bin/env bash
# Runs a program of another form on this machine: the one place that says
# how, used as CMake's emulator and by every script that runs one.
#   emulator.sh wine|wine-arm64 BUILD_DIR PROGRAM [ARGS...]
#       under Wine (for ARM64: scripts/wine-arm64.sh) with the build's own
#       prefix; PROGRAM `wineserver` is that prefix's server
#   emulator.sh linux-arm64|musl-arm64 PROGRAM [ARGS...]
#       under qemu-aarch64, with the C library of that form
#   emulator.sh debian11-amd64|debian11-arm64 PROGRAM [ARGS...]
#       with Debian 11's C library alone (scripts/debian11.sh): its loader
#       for amd64, qemu-aarch64 for arm64
set -euo pipefail
here=$(dirname "$0")
form=${1:-}
shift || true
case $form in
  wine|wine-arm64)
    # A prefix of the build's own, no prompts for components that cannot be
    # downloaded, and a UTF-8 locale whatever the user's: Wine names files
    # on Linux in the locale's character set, and in C's (ASCII) a name such
    # as "café.txt" cannot be made at all.
    WINEPREFIX="$(realpath -m "$1")/wineprefix"
    export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
           LC_ALL=C.UTF-8
    shift
    if [ "$form" = wine ]; then
      [ "$1" = wineserver ] && exec "$@"
      exec wine "$@"
    fi
    [ "$1" = wineserver ] && { shift; exec bash "$here/wine-arm64.sh" server "$@"; }
    exec bash "$here/wine-arm64.sh" "$@"
    ;;
  # The cross packages' libraries come first (qemu finds /lib under -L):
  # where libc6:arm64 is installed too, the loader would otherwise take that
  # C library, of another build than the loader's own, and threads hang.
  linux-arm64) exec qemu-aarch64 -L /usr/aarch64-linux-gnu -E LD_LIBRARY_PATH=/lib "$@" ;;
  musl-arm64) exec qemu-aarch64 -L "$(bash "$here/musl-arm64.sh" root)" "$@" ;;
  # Each root's loader with the root's own libc.so.6: qemu opens every path
  # in the root first; for amd64 the library path names the root's folders
  # and the machine's ld.so.cache is not read.
  debian11-amd64)
    root=$(bash "$here/debian11.sh" root amd64)
    exec "$root/lib64/ld-linux-x86-64.so.2" --inhibit-cache --library-path \
      "$root/lib/x86_64-linux-gnu:$root/usr/lib/x86_64-linux-gnu" "$@" ;;
  debian11-arm64) exec qemu-aarch64 -L "$(bash "$here/debian11.sh" root arm64)" "$@" ;;
  *)
    echo "usage: emulator.sh wine|wine-arm64 BUILD_DIR PROGRAM [ARGS...] | linux-arm64|musl-arm64|debian11-amd64|debian11-arm64 PROGRAM [ARGS...]" >&2
    exit 2
    ;;
esac
