#!/usr/bin/env bash
# Wine for one build tree: `wine.sh start|stop BUILD_DIR [arm64]`, the last
# for ARM64 programs (scripts/wine-arm64.sh). One persistent
# wineserver serves the whole test run: a cold start per test costs seconds,
# and a server that ends with its last program ends between two tests, so
# the next one meets a server shutting down and a session starting afresh.
set -euo pipefail
# The locale as the programs get it (cmake/mingw-common.cmake).
export WINEPREFIX="$(realpath "$2")/wineprefix" WINEDEBUG=-all \
       WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
if [ "${3:-}" = arm64 ]; then
  arm64=$(dirname "$0")/wine-arm64.sh
  wine() { bash "$arm64" "$@"; }
  wineserver() { bash "$arm64" server "$@"; }
  wineboot() { wine wineboot.exe "$@"; }
fi
stop() {
  wineserver -k </dev/null >/dev/null 2>&1 || true
  wineserver -w </dev/null >/dev/null 2>&1 || true
}
case "$1" in
  start)
    # The prefix first: a server cannot start for one that does not exist.
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      wineboot -i </dev/null >/dev/null 2>&1
    fi
    # A server already up (wineboot's, or one a test program started) ends
    # with its last program; only one started with -p stays.
    stop
    wineserver -p </dev/null >/dev/null 2>&1
    # Wine's services outlive the program that starts them; started here,
    # with nothing of a test runner's open, they hold none of its pipes.
    wineboot </dev/null >/dev/null 2>&1
    ;;
  stop)
    stop
    ;;
  *)
    echo "usage: wine.sh start|stop BUILD_DIR [arm64]" >&2
    exit 2
    ;;
esac
