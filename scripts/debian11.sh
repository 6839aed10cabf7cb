#!/usr/bin/env bash
# Debian 11 (bullseye, glibc 2.31) for each glibc form's architecture
# (forms.txt: amd64 and arm64), to run the release's
# glibc libraries under a C library older than glibc 2.33: roots made by
# `debootstrap --variant=minbase bullseye` (with libc6-dev, to build a host
# against them; Python and pip for the wheels, and for arm64 a Java
# runtime with JNA for the jar), not installed and not entered: a program
# runs through the root's own loader (scripts/emulator.sh debian11-ARCH). Only debootstrap's first
# stage runs, which needs no chroot; the second stage's unpacking is done
# by dpkg-deb, as nothing here runs the packages' scripts.
#   debian11.sh install      make the roots, once (nothing when there)
#   debian11.sh root ARCH    the root of amd64 or arm64
# They live in GETSIZE_DEBIAN11, or the user's cache.
set -euo pipefail
here=$(dirname "$0")
cache=${GETSIZE_DEBIAN11:-${XDG_CACHE_HOME:-$HOME/.cache}/getsize/debian11}
case "${1:-}" in
  install) ;;
  root)
    if sh "$here/forms.sh" libc=glibc debian | grep -qx -- "${2:-}"; then
      echo "$cache/$2"
      exit 0
    fi ;;
esac
[ "${1:-}" = install ] || { echo "usage: debian11.sh install | root amd64|arm64" >&2; exit 2; }
include_amd64=libc6-dev,python3-pip
include_arm64=$include_amd64,openjdk-11-jre-headless,libjna-java
# A root made with other packages is made again.
stamp="amd64: $include_amd64; arm64: $include_arm64"
. "$here/fill-cache.sh"
roots() {  # roots NEW: a root for each glibc form's architecture
  local new=$1 arch include
  for arch in $(sh "$here/forms.sh" libc=glibc debian); do
    include=include_$arch
    # debootstrap runs as root only; what it leaves is the user's again.
    sh "$here/as-root.sh" debootstrap --foreign --arch=$arch \
      --variant=minbase --include="${!include}" bullseye "$new/$arch" \
      >"$new/$arch.log" 2>&1 ||
      { cat "$new/$arch.log" >&2; exit 1; }
    sh "$here/as-root.sh" chown -R "$(id -u):$(id -g)" "$new/$arch"
    for deb in "$new/$arch"/var/cache/apt/archives/*.deb; do
      dpkg-deb -x "$deb" "$new/$arch"
    done
    rm -rf "$new/$arch"/var/cache/apt/archives/*.deb "$new/$arch/debootstrap" \
      "$new/$arch"/dev/*
    # Links that name a file by its path in the root (the loader's, the
    # linker script's) lead there from outside it too.
    find "$new/$arch" -type l -lname '/*' | while IFS= read -r link; do
      to=$new/$arch$(readlink "$link")
      ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$to")" "$link"
    done
    [ -x "$new/$arch/usr/bin/ldd" ] ||
      { echo "debian11.sh: no C library unpacked in $new/$arch" >&2; exit 1; }
  done
  rm -f "$new"/*.log
}
fill_cache "$cache" "$stamp" roots
