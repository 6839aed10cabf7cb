#!/usr/bin/env bash
# Builds and runs the benchmarks of every form that runs here and prints one
# table: the Linux form against stat and a bare directory pass, each DLL
# under Wine against FindFirstFileA called inline. The plain-path rows run
# once more with a library that does nothing but lstat through the C
# library, the floor for a plain path, and with each LIBRARY given: a .so,
# or a package (libgetsize1_*.deb) that holds one, as users install it.
# Draws the same run as docs/bench.svg.   bench.sh [LIBRARY...]
set -euo pipefail
cd "$(dirname "$0")/.."
# The clone as it was, but for the chart: no bench/__pycache__.
export PYTHONDONTWRITEBYTECODE=1
scripts/setup.sh python3-matplotlib

out=build/bench-results
mkdir -p "$out"
for preset in linux win32 win64; do
  cmake --preset "$preset" >/dev/null
done
cmake --build --preset linux -j "$(nproc)" --target getsize_bench syscall_probe lstat_only instruction_count >/dev/null
for preset in win32 win64; do
  cmake --build --preset "$preset" -j "$(nproc)" --target find_bench >/dev/null
done

echo "linux benchmarks (about two minutes; the fixture makes 111,000 files)" >&2
build/linux/bench/getsize_bench --benchmark_out="$out/linux.json" \
  --benchmark_out_format=json >&2

# The plain-path rows with another library: plain_rows NAME LIBRARY
also=()
plain_rows() {
  echo "plain paths again, with $1" >&2
  GETSIZE_BENCH_LIBRARY=$2 build/linux/bench/getsize_bench \
    --benchmark_filter='^plain_' --benchmark_out="$out/$1.json" \
    --benchmark_out_format=json >&2
  also+=(--also "$1" "$out/$1.json")
}
plain_rows lstat-only "$PWD/build/linux/bench/liblstat_only.so"
for other in "$@"; do
  lib=$(realpath "$other")
  if [ "${other%.deb}" != "$other" ]; then
    unpacked=$out/$(basename "$other" .deb)
    rm -rf "$unpacked"
    dpkg-deb -x "$other" "$unpacked"
    lib=$(find "$unpacked" -name 'libgetsize.so.*.*.*' -type f | head -n 1)
  fi
  plain_rows "$(basename "$other")" "$lib"
done

# A plain path's own instructions, beyond its fstatat, by callgrind.
echo "instructions per call" >&2
ours=$(build/linux/bench/instruction_count build/linux/src/libgetsize.so)
floor=$(build/linux/bench/instruction_count build/linux/bench/liblstat_only.so)

# The same, as qemu counts it, for each glibc form that runs under qemu.
qemu_counts=
while read -r form emulator; do
  [ "$emulator" != - ] || continue
  echo "instructions per call, $form under qemu" >&2
  cmake --preset "$form" >/dev/null
  cmake --build --preset "$form" -j "$(nproc)" --target getsize >/dev/null
  qemu_counts="$qemu_counts; $form $(bash bench/linux/qemu_count.sh "$form")"
done < <(sh scripts/forms.sh libc=glibc form emulator)

running=
trap '[ -z "$running" ] || scripts/wine.sh stop "build/$running"' EXIT
for preset in win32 win64; do
  echo "wine benchmarks, $preset" >&2
  running=$preset
  scripts/wine.sh start "build/$preset"
  scripts/emulator.sh wine "build/$preset" "build/$preset/src/find_bench.exe" |
    tr -d '\r' > "$out/$preset.txt"
  scripts/wine.sh stop "build/$preset"
  running=
done

python3 bench/report.py "${also[@]}" "$out/linux.json" \
  "$out/win32.txt" "$out/win64.txt"
echo
echo "Instructions per call beyond a bare fstatat (callgrind, a 33-byte" \
  "missing path at each of 16 alignments): linux $ours; lstat-only $floor"
echo "The same by qemu: ${qemu_counts#; }"
# Debian's matplotlib belongs to the system's Python.
python=python3
"$python" -c 'import matplotlib' 2>/dev/null || python=/usr/bin/python3
"$python" bench/chart.py docs/bench.svg "$out/linux.json" \
  "$out/win32.txt" "$out/win64.txt"
echo "chart: docs/bench.svg" >&2
