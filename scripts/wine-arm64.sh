#!/usr/bin/env bash
# Wine for ARM64 Windows programs, run under the qemu forms.txt gives
# win-arm64: Debian's arm64 Wine, unpacked beside the few libraries its
# loader needs, not installed (it would clash with the x86 Wine).
#   wine-arm64.sh install      fetch and unpack it, once (nothing when there)
#   wine-arm64.sh server ARGS  the server, as `wineserver ARGS` is
#   wine-arm64.sh PROGRAM...   run a Wine program, as `wine PROGRAM...` does
# It lives in GETSIZE_WINE_ARM64, or the user's cache.
set -euo pipefail
root=${GETSIZE_WINE_ARM64:-${XDG_CACHE_HOME:-$HOME/.cache}/getsize/wine-arm64}
wine_dir=$root/usr/lib/wine
# Every process Wine starts must be carried back into qemu, as no
# binfmt_misc does it here: the loader re-executes itself through a
# preloader beside it, and the server is started through WINESERVER.
export WINESERVER=$wine_dir/wineserver
qemu=$(sh "$(dirname "$0")/forms.sh" emulator=wine-arm64 qemu)

unpack() {  # unpack NEW
  local new=$1
  bash "$(dirname "$0")/install-packages.sh" --unpack "$new" wine64:arm64 libwine:arm64 \
    libc6:arm64 libgcc-s1:arm64 libunwind8:arm64 liblzma5:arm64 \
    libstdc++6:arm64
  # The package's own server script would start the x86 server. Both name
  # the place the cache will have, quoted for bash whatever it holds.
  local bin=$new/usr/lib/wine
  printf '#!/bin/bash\nexec %q -L %q "$@"\n' "$qemu" "$root" \
    > "$bin/wine64-preloader"
  printf '#!/bin/bash\nexec %q -L %q %q "$@"\n' \
    "$qemu" "$root" "$wine_dir/wineserver64" > "$bin/wineserver"
  chmod 755 "$bin/wine64-preloader" "$bin/wineserver"
}

case "${1:-}" in
  install)
    . "$(dirname "$0")/fill-cache.sh"
    fill_cache "$root" "" unpack ;;
  server) shift; exec "$WINESERVER" "$@" ;;
  "") echo "usage: wine-arm64.sh install | server ARGS | PROGRAM [ARGS...]" >&2; exit 2 ;;
  *) exec "$qemu" -L "$root" "$wine_dir/wine64" "$@" ;;
esac
