#!/usr/bin/env bash
# musl for AArch64, to build and run against: Debian's musl:arm64 and
# musl-dev:arm64, unpacked, not installed, with musl's specs file pointed at
# where they are.
#   musl-arm64.sh install   fetch and unpack it, once (nothing when there)
#   musl-arm64.sh root      the folder it lives in: GETSIZE_MUSL_ARM64, or
#                           the user's cache
set -euo pipefail
root=${GETSIZE_MUSL_ARM64:-${XDG_CACHE_HOME:-$HOME/.cache}/getsize/musl-arm64}
case "${1:-}" in
  install) ;;
  root) echo "$root"; exit 0 ;;
  *) echo "usage: musl-arm64.sh install | root" >&2; exit 2 ;;
esac
[ -f "$root/.complete" ] && exit 0
rm -rf "$root"
bash "$(dirname "$0")/unpack-debs.sh" "$root" musl:arm64 musl-dev:arm64
# The runtime lies in /lib, the link-time files in /usr/lib: one folder for
# the linker, and the specs' absolute paths moved under the root (the
# loader's own path, which programs record, stays as it is).
lib=$root/usr/lib/aarch64-linux-musl
ln -s ../../../lib/aarch64-linux-musl/libc.so "$lib/libc.so"
sed -e "s| /usr/| $root/usr/|g" -e "s|-L/usr/|-L$root/usr/|g" \
  "$lib/musl-gcc.specs" > "$root/musl-gcc.specs"
touch "$root/.complete"
