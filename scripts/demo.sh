#!/usr/bin/env bash
# Builds the forms that can run here and lets the example host ask each for
# real sizes: natively on Linux (glibc and musl), under qemu for AArch64,
# under Wine for the Windows DLLs (for ARM64, Wine for ARM64 under qemu,
# and the host without a C runtime, as there is none for it here).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh demo

for preset in linux linux-arm64 win32 win64; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)" --target size_host >/dev/null
done
cmake --preset linux-musl >/dev/null
cmake --build --preset linux-musl -j "$(nproc)" >/dev/null
# The example host against musl too: musl-gcc, as a user there builds it.
musl-gcc -O2 -Iinclude examples/size_host.c -o build/linux-musl/size_host
cmake --preset win-arm64 >/dev/null
cmake --build --preset win-arm64 -j "$(nproc)" --target bare_host >/dev/null

paths=(README.md include/getsize.h "src/*.cpp" no-such-file)

echo "== linux: build/linux/src/libgetsize.so"
build/linux/examples/size_host build/linux/src/libgetsize.so "${paths[@]}"

echo "== linux-arm64: build/linux-arm64/src/libgetsize.so under qemu-aarch64"
scripts/emulator.sh linux-arm64 build/linux-arm64/examples/size_host \
  build/linux-arm64/src/libgetsize.so "${paths[@]}"

echo "== linux-musl: build/linux-musl/src/libgetsize.so under musl's loader"
build/linux-musl/size_host build/linux-musl/src/libgetsize.so "${paths[@]}"

for preset in win32 win64; do
  echo "== $preset: build/$preset/src/getsize.dll under Wine"
  scripts/wine.sh start "build/$preset"
  scripts/emulator.sh wine "build/$preset" \
    "build/$preset/src/size_host.exe" getsize.dll "${paths[@]}"
  scripts/wine.sh stop "build/$preset"
done

echo "== win-arm64: build/win-arm64/src/getsize.dll under Wine for ARM64"
scripts/wine.sh start build/win-arm64 arm64
scripts/emulator.sh wine-arm64 build/win-arm64 \
  build/win-arm64/src/bare_host.exe getsize.dll "${paths[@]}" 2>/dev/null
scripts/wine.sh stop build/win-arm64 arm64
