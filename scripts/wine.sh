#!/usr/bin/env bash
# Wine for one build tree: `wine.sh start|stop BUILD_DIR [arm64]`, the last
# for ARM64 programs (scripts/wine-arm64.sh). One persistent
# wineserver serves the whole test run: a cold start per test costs seconds,
# and a server that ends with its last program ends between two tests, so
# the next one meets a server shutting down and a session starting afresh.
set -euo pipefail
form=wine
[ "${3:-}" = arm64 ] && form=wine-arm64
run() { bash "$(dirname "$0")/emulator.sh" "$form" "$build" "$@" </dev/null >/dev/null 2>&1; }
stop() {
  run wineserver -k || true
  run wineserver -w || true
}
case "${1:-}" in
  start)
    build=$2
    # The prefix first: a server cannot start for one that does not exist.
    if [ ! -f "$(realpath -m "$build")/wineprefix/system.reg" ]; then
      run wineboot.exe -i
    fi
    # A server already up (wineboot's, or one a test program started) ends
    # with its last program; only one started with -p stays.
    stop
    run wineserver -p
    # Wine's services outlive the program that starts them; started here,
    # with nothing of a test runner's open, they hold none of its pipes.
    run wineboot.exe
    ;;
  stop)
    build=$2
    stop
    ;;
  *)
    echo "usage: wine.sh start|stop BUILD_DIR [arm64]" >&2
    exit 2
    ;;
esac
