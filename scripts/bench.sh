#!/usr/bin/env bash
# Builds and runs the benchmarks of both forms and prints one table: the
# Linux form against stat and a bare directory pass, the DLL under Wine
# against FindFirstFileA called inline.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

out=build/bench-results
mkdir -p "$out"
for preset in linux win32; do
  cmake --preset "$preset" >/dev/null
done
cmake --build --preset linux -j "$(nproc)" --target getsize_bench call_loop >/dev/null
cmake --build --preset win32 -j "$(nproc)" --target find_bench >/dev/null

echo "linux benchmarks (about two minutes; the fixture makes 111,000 files)" >&2
build/linux/bench/getsize_bench --benchmark_out="$out/linux.json" \
  --benchmark_out_format=json >&2

echo "python context" >&2
plain=$(mktemp)
head -c 4321 /dev/zero > "$plain"
python3 bench/python_context.py build/linux/src/libgetsize.so "$plain" > "$out/python.txt"
rm -f "$plain"

echo "wine benchmarks" >&2
trap 'scripts/wine.sh stop build/win32' EXIT
scripts/wine.sh start build/win32
WINEPREFIX="$PWD/build/win32/wineprefix" WINEDEBUG=-all \
  wine build/win32/src/find_bench.exe | tr -d '\r' > "$out/wine.txt"

python3 bench/report.py "$out/linux.json" "$out/wine.txt" "$out/python.txt"
