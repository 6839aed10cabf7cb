#!/usr/bin/env bash
# Builds both forms and runs the whole test suite of each: the Linux build
# natively, the Windows build under Wine.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh || exit 1

jobs=$(nproc)
status=0
run() {  # run PRESET
  cmake --preset "$1" >/dev/null &&
    cmake --build --preset "$1" -j "$jobs" >/dev/null &&
    ctest --preset "$1" -j "$jobs" || status=1
}

echo "== linux: libgetsize.so"
run linux

echo "== win32: getsize.dll under Wine"
mkdir -p build/win32
trap 'scripts/wine.sh stop build/win32' EXIT
scripts/wine.sh start build/win32
run win32

exit $status
