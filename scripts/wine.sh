#!/usr/bin/env bash
# Wine for one build tree: `wine.sh start|stop BUILD_DIR`. One persistent
# wineserver serves the whole test run: a cold start per test costs seconds,
# and a server that ends with its last program ends between two tests, so
# the next one meets a server shutting down and a session starting afresh.
set -euo pipefail
export WINEPREFIX="$(realpath "$2")/wineprefix" WINEDEBUG=-all \
       WINEDLLOVERRIDES="mscoree,mshtml="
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
    echo "usage: wine.sh start|stop BUILD_DIR" >&2
    exit 2
    ;;
esac
