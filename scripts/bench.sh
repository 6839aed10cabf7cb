#!/usr/bin/env bash
# Builds and runs the benchmarks of every form that runs here and prints one
# table: the Linux form against stat and a bare directory pass, each DLL
# under Wine against FindFirstFileA called inline. Draws the same run as
# docs/bench.svg.   bench.sh [LIBRARY]  measures the plain-path rows once
# more with another build of the Linux library: a .so, or the package
# (libgetsize1_*.deb) that holds one, as users install it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh python3-matplotlib
other=${1:+$(realpath "$1")}

out=build/bench-results
mkdir -p "$out"
for preset in linux win32 win64; do
  cmake --preset "$preset" >/dev/null
done
cmake --build --preset linux -j "$(nproc)" --target getsize_bench call_loop >/dev/null
for preset in win32 win64; do
  cmake --build --preset "$preset" -j "$(nproc)" --target find_bench >/dev/null
done

echo "linux benchmarks (about two minutes; the fixture makes 111,000 files)" >&2
build/linux/bench/getsize_bench --benchmark_out="$out/linux.json" \
  --benchmark_out_format=json >&2

package=()
if [ -n "$other" ]; then
  lib=$other
  if [ "${other%.deb}" != "$other" ]; then
    unpacked=$(mktemp -d)
    dpkg-deb -x "$other" "$unpacked"
    lib=$(find "$unpacked" -name 'libgetsize.so.*.*.*' -type f | head -n 1)
  fi
  echo "plain paths again, with $(basename "$other")" >&2
  GETSIZE_BENCH_LIBRARY=$lib build/linux/bench/getsize_bench \
    --benchmark_filter='^plain_' --benchmark_out="$out/package.json" \
    --benchmark_out_format=json >&2
  package=(--package "$(basename "$other")" "$out/package.json")
fi

echo "python context" >&2
plain=$(mktemp)
head -c 4321 /dev/zero > "$plain"
python3 bench/python_context.py build/linux/src/libgetsize.so "$plain" > "$out/python.txt"
rm -f "$plain"

running=
trap '[ -z "$running" ] || scripts/wine.sh stop "build/$running"' EXIT
for preset in win32 win64; do
  echo "wine benchmarks, $preset" >&2
  running=$preset
  scripts/wine.sh start "build/$preset"
  WINEPREFIX="$PWD/build/$preset/wineprefix" WINEDEBUG=-all \
    wine "build/$preset/src/find_bench.exe" | tr -d '\r' > "$out/$preset.txt"
  scripts/wine.sh stop "build/$preset"
  running=
done

python3 bench/report.py "${package[@]}" "$out/linux.json" "$out/python.txt" \
  "$out/win32.txt" "$out/win64.txt"
# Debian's matplotlib belongs to the system's Python.
python=python3
"$python" -c 'import matplotlib' 2>/dev/null || python=/usr/bin/python3
"$python" bench/chart.py docs/bench.svg "$out/linux.json" \
  "$out/win32.txt" "$out/win64.txt"
echo "chart: docs/bench.svg" >&2
