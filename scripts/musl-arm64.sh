#!/usr/bin/env bash
# musl for AArch64, to build and run against: Debian's musl:arm64 and
# musl-dev:arm64, unpacked, not installed, with musl's specs file pointed at
# where they are.
#   musl-arm64.sh install   fetch and unpack it, once (nothing when there)
#   musl-arm64.sh root      the folder it lives in: GETSIZE_MUSL_ARM64, or
#                           the user's cache
#   musl-arm64.sh ready     whether it is there
set -euo pipefail
root=${GETSIZE_MUSL_ARM64:-${XDG_CACHE_HOME:-$HOME/.cache}/getsize/musl-arm64}
case "${1:-}" in
  install) ;;
  root) echo "$root"; exit 0 ;;
  ready) . "$(dirname "$0")/fill-cache.sh"; cache_complete "$root" ""; exit ;;
  *) echo "usage: musl-arm64.sh install | root | ready" >&2; exit 2 ;;
esac
case $root in
  *[[:space:]]*)
    echo "musl-arm64.sh: gcc's specs split paths at spaces; set GETSIZE_MUSL_ARM64 to a folder without any, not $root" >&2
    exit 1 ;;
esac
unpack() {  # unpack NEW
  local new=$1
  bash "$(dirname "$0")/install-packages.sh" --unpack "$new" musl:arm64 musl-dev:arm64
  # The runtime lies in /lib, the link-time files in /usr/lib: one folder
  # for the linker, and the specs' absolute paths moved under the root (the
  # loader's own path, which programs record, stays as it is).
  local lib=usr/lib/aarch64-linux-musl
  ln -s ../../../lib/aarch64-linux-musl/libc.so "$new/$lib/libc.so"
  local to
  to=$(printf '%s\n' "$root" | sed 's/[|&\\]/\\&/g')  # as sed's replacement
  sed -e "s| /usr/| $to/usr/|g" -e "s|-L/usr/|-L$to/usr/|g" \
    "$new/$lib/musl-gcc.specs" > "$new/musl-gcc.specs"
}
. "$(dirname "$0")/fill-cache.sh"
fill_cache "$root" "" unpack
