#!/usr/bin/env bash
# Wine for one build tree: `wine.sh start|stop BUILD_DIR`. One persistent
# wineserver serves the whole test run; a cold start per test costs seconds.
set -euo pipefail
export WINEPREFIX="$(realpath "$2")/wineprefix" WINEDEBUG=-all \
       WINEDLLOVERRIDES="mscoree,mshtml="
case "$1" in
  start)
    # The prefix first: a server cannot start for one that does not exist.
    # wineboot's own server must be gone before a persistent one can start.
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      wineboot -i </dev/null >/dev/null 2>&1
      wineserver -w
    fi
    wineserver -p </dev/null >/dev/null 2>&1 || true  # one may be running
    # Wine's services outlive the program that starts them; started here,
    # they hold no pipe of a test runner's open.
    wineboot </dev/null >/dev/null 2>&1
    ;;
  stop)
    wineserver -k </dev/null >/dev/null 2>&1 || true
    ;;
esac
