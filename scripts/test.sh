#!/usr/bin/env bash
# Builds both forms and runs the whole test suite of each: the Linux build
# natively, also under sanitizers and a bounded fuzzing run, and the Windows
# build under Wine.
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

echo "== linux-asan: the same tests, AddressSanitizer and UndefinedBehaviorSanitizer"
run linux-asan

echo "== linux-tsan: the same tests, ThreadSanitizer"
run linux-tsan

echo "== fuzz: the Linux search against a slow reference, one minute"
run fuzz

for preset in win32 win64; do
  echo "== $preset: getsize.dll under Wine"
  mkdir -p "build/$preset"
  scripts/wine.sh start "build/$preset"
  run "$preset"
  scripts/wine.sh stop "build/$preset"
done

exit $status
