#!/usr/bin/env bash
# Runs a program of another form on this machine: the one place that says
# how, used as CMake's emulator and by every script that runs one.
#   emulator.sh wine|wine-arm64 BUILD_DIR PROGRAM [ARGS...]
#       under Wine (for ARM64: scripts/wine-arm64.sh) with the build's own
#       prefix; PROGRAM `wineserver` is that prefix's server
#   emulator.sh EMULATOR PROGRAM [ARGS...]
#       a Linux form's program, by forms.txt's emulator column: under its
#       qemu with the C library of that form (the cross packages' for
#       glibc, scripts/musl-arm64.sh's for musl-arm64)
#   emulator.sh debian11-ARCH [NAME=VALUE...] [--list] PROGRAM [ARGS...]
#       by the loader and C library of a Debian 11 root (scripts/debian11.sh)
#       of that Debian architecture, natively or under the qemu of its
#       form: each NAME=VALUE is set for PROGRAM
#       alone, LD_LIBRARY_PATH's folders searched before the root's, and
#       --list lists what the loader would load, as `ld.so --list` does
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
  musl-arm64)
    qemu=$(sh "$here/forms.sh" emulator="$form" qemu)
    exec "$qemu" -L "$(bash "$here/musl-arm64.sh" root)" "$@" ;;
  debian11-*)
    arch=${form#debian11-}
    root=$(bash "$here/debian11.sh" root "$arch") || exit 2
    bash "$here/debian11.sh" ready ||
      { echo "emulator.sh: no Debian 11 root at $root (scripts/debian11.sh install)" >&2; exit 1; }
    read -r qemu multiarch < <(sh "$here/forms.sh" libc=glibc debian="$arch" qemu multiarch)
    # The root's loader is named outright: the program's own names the
    # machine's, and the variables must not reach this script's tools.
    # Its cache is the machine's, so it is not read.
    path=$root/lib/$multiarch:$root/usr/lib/$multiarch
    set_env=()
    while [ $# -gt 0 ] && [[ $1 == [A-Za-z_]*=* ]]; do
      case $1 in
        LD_LIBRARY_PATH=*) path=${1#*=}:$path ;;
        *) set_env+=("$1") ;;
      esac
      shift
    done
    loader=("$root/lib/$multiarch/ld-2.31.so" --inhibit-cache --library-path "$path")
    if [ "$qemu" = - ]; then
      exec env "${set_env[@]}" "${loader[@]}" "$@"
    fi
    qemu_env=()
    for setting in "${set_env[@]}"; do qemu_env+=(-E "$setting"); done
    exec "$qemu" -L "$root" "${qemu_env[@]}" "${loader[@]}" "$@"
    ;;
  *)
    qemu=-
    [ "$form" = - ] ||
      read -r qemu triplet < <(sh "$here/forms.sh" libc=glibc emulator="$form" qemu triplet) || true
    [ -n "$qemu" ] && [ "$qemu" != - ] ||
      { echo "usage: emulator.sh wine|wine-arm64 BUILD_DIR PROGRAM [ARGS...] | EMULATOR PROGRAM [ARGS...] | debian11-ARCH [NAME=VALUE...] [--list] PROGRAM [ARGS...]" >&2
        exit 2; }
    # The cross packages' libraries come first (qemu finds /lib under -L):
    # where the C library of that architecture is installed too (as
    # multiarch), the loader would otherwise take it, of another build than
    # the loader's own, and threads hang.
    exec "$qemu" -L "/usr/$triplet" -E LD_LIBRARY_PATH=/lib "$@"
    ;;
esac
