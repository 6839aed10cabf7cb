#!/usr/bin/env bash
# A plain path's own instructions on another processor, as qemu-user counts
# them: instruction_count.cpp's loop of GetSize and of a bare fstatat, each
# run one instruction a block with every block's execution logged, the
# difference per call. For a glibc form of forms.txt that runs under qemu,
# from its build (build/FORM, the library built).
#   qemu_count.sh FORM
set -euo pipefail
form=$1
source=$(cd "$(dirname "$0")/../.." && pwd)
read -r triplet qemu emulator < <(sh "$source/scripts/forms.sh" libc=glibc \
  form="$form" triplet qemu emulator) || true
[ -n "${qemu:-}" ] && [ "$qemu" != - ] ||
  { echo "qemu_count.sh: $form runs under no qemu" >&2; exit 2; }
build=$source/build/$form
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$triplet-g++" -O2 -std=c++17 -I"$source/tests/posix" \
  "$source/bench/linux/instruction_count.cpp" -o "$work/count" -ldl
count() {  # count WHAT: the run's instructions (qemu's options by its
  # variables, as the form's emulator runs it)
  QEMU_SINGLESTEP=1 QEMU_LOG=nochain,exec QEMU_LOG_FILENAME=/dev/stdout \
    bash "$source/scripts/emulator.sh" "$emulator" "$work/count" \
    "$build/src/libgetsize.so" "$1" | grep -c '^Trace'
}
ours=$(count getsize)
bare=$(count fstatat)
# 16 alignments, 1000 rounds (instruction_count.cpp)
awk -v a="$ours" -v b="$bare" 'BEGIN { printf "%.1f\n", (a - b) / 16000 }'
