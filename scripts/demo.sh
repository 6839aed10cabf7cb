#!/usr/bin/env bash
# Builds each form (forms.txt) that can run here and lets the example host
# ask it for real sizes: natively on Linux (glibc and musl), under qemu for
# AArch64, under Wine for the Windows DLLs (for ARM64, Wine for ARM64 under
# qemu, and the host without a C runtime, as there is none for it here).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh demo

paths=(README.md include/getsize.h "src/*.cpp" no-such-file)
musl_arm64=$(bash scripts/musl-arm64.sh root)

demo() {  # demo FORM MACHINE LIBC EMULATOR
  local form=$1 machine=$2 libc=$3 emulator=$4 build=build/$1 host library
  local -a cc
  # musl's builds have no example hosts: the host is built as a user there
  # builds it, by musl-gcc; the ARM64 DLL's is the one without a C runtime.
  case $libc/$machine in
    musl/x86_64) cc=(musl-gcc) ;;
    musl/aarch64)
      bash scripts/musl-arm64.sh ready || {
        echo "== $form: skipped, its musl is the test command's (scripts/musl-arm64.sh install)"
        return
      }
      cc=(aarch64-linux-gnu-gcc "-specs=$musl_arm64/musl-gcc.specs") ;;
  esac
  cmake --preset "$form" >/dev/null
  case $libc/$machine in
    musl/*)
      cmake --build --preset "$form" -j "$(nproc)" >/dev/null
      host=$build/size_host
      "${cc[@]}" -O2 -Iinclude examples/size_host.c -o "$host" ;;
    windows/aarch64)
      cmake --build --preset "$form" -j "$(nproc)" --target case_runner >/dev/null
      host=$build/src/case_runner.exe ;;
    windows/*)
      cmake --build --preset "$form" -j "$(nproc)" --target size_host >/dev/null
      host=$build/src/size_host.exe ;;
    *)
      cmake --build --preset "$form" -j "$(nproc)" --target size_host >/dev/null
      host=$build/examples/size_host ;;
  esac
  if [ "$libc" = windows ]; then
    library=getsize.dll
    echo "== $form: $build/src/getsize.dll under $emulator"
    # Wine for ARM64 under qemu says much on stderr that is no answer.
    if [ "$emulator" = wine-arm64 ]; then
      scripts/wine.sh start "$build" arm64
      scripts/emulator.sh "$emulator" "$build" "$host" "$library" "${paths[@]}" 2>/dev/null
      scripts/wine.sh stop "$build" arm64
    else
      scripts/wine.sh start "$build"
      scripts/emulator.sh "$emulator" "$build" "$host" "$library" "${paths[@]}"
      scripts/wine.sh stop "$build"
    fi
  elif [ "$emulator" = - ]; then
    library=$build/src/libgetsize.so
    echo "== $form: $library ($libc)"
    "$host" "$library" "${paths[@]}"
  else
    library=$build/src/libgetsize.so
    echo "== $form: $library ($libc) under $emulator"
    scripts/emulator.sh "$emulator" "$host" "$library" "${paths[@]}"
  fi
}

while read -r form machine libc emulator; do
  demo "$form" "$machine" "$libc" "$emulator" </dev/null
done < <(sh scripts/forms.sh form machine libc emulator)
