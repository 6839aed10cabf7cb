#!/usr/bin/env bash
# Debian 11 (bullseye, glibc 2.31) for each glibc form with a debian11
# column in forms.txt, to run the release's glibc libraries under a C
# library older than glibc 2.33: roots made by `debootstrap
# --variant=minbase bullseye` with that column's packages (libc6-dev, to
# build a host against them; Python and pip for the wheels, a Java runtime
# with JNA for the jar), not installed and not entered: a program runs
# through the root's own loader (scripts/emulator.sh debian11-ARCH). Only
# debootstrap's first stage runs, which needs no chroot; the second stage's
# unpacking is done by dpkg-deb, as nothing here runs the packages' scripts.
#   debian11.sh install      make the roots, once (nothing when there)
#   debian11.sh root ARCH    the root of that Debian architecture
#   debian11.sh ready        whether the roots are there, as the list has them
# They live in GETSIZE_DEBIAN11, or the user's cache.
set -euo pipefail
here=$(dirname "$0")
cache=${GETSIZE_DEBIAN11:-${XDG_CACHE_HOME:-$HOME/.cache}/getsize/debian11}
# ARCH PACKAGES, a line for each root.
roots=$(sh "$here/forms.sh" libc=glibc debian debian11 | awk '$2 != "-"')
# A root made with other packages, or a list with other roots, is made again.
stamp=$(printf '%s\n' "$roots" | awk '{ printf "%s%s: %s", (NR > 1 ? "; " : ""), $1, $2 }')
. "$here/fill-cache.sh"
case "${1:-}" in
  install) ;;
  root)
    if printf '%s\n' "$roots" | awk '{ print $1 }' | grep -qx -- "${2:-}"; then
      echo "$cache/$2"
      exit 0
    fi ;;
  ready) cache_complete "$cache" "$stamp"; exit ;;
esac
[ "${1:-}" = install ] || { echo "usage: debian11.sh install | ready | root ARCH" >&2; exit 2; }
make_roots() {  # make_roots NEW
  local new=$1 arch include
  while read -r arch include; do
    # debootstrap runs as root only; what it leaves is the user's again.
    sh "$here/as-root.sh" debootstrap --foreign --arch="$arch" \
      --variant=minbase --include="$include" bullseye "$new/$arch" \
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
  done <<<"$roots"
  rm -f "$new"/*.log
}
fill_cache "$cache" "$stamp" make_roots
