#!/usr/bin/env bash
# Builds both forms and lets the example host ask each for real sizes:
# natively on Linux, and under Wine for the 32-bit Windows DLL.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

for preset in linux win32 win64; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)" --target size_host >/dev/null
done

paths=(README.md include/getsize.h "src/*.cpp" no-such-file)

echo "== linux: build/linux/src/libgetsize.so"
build/linux/examples/size_host build/linux/src/libgetsize.so "${paths[@]}"

for preset in win32 win64; do
  echo "== $preset: build/$preset/src/getsize.dll under Wine"
  scripts/wine.sh start "build/$preset"
  WINEPREFIX="$PWD/build/$preset/wineprefix" WINEDEBUG=-all \
    wine "build/$preset/src/size_host.exe" getsize.dll "${paths[@]}"
  scripts/wine.sh stop "build/$preset"
done
