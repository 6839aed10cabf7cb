#!/bin/sh
# The case runner's groups with the library as a glibc before 2.30 sees it: its
# weak references to fstatat and getdents64 left null, so that each call
# takes its processor's fallback (__fxstatat at that processor's version
# and _STAT_VER, the system call), which every later glibc still has. It
# shows the fallback right on processors with no older glibc to run here.
#   older_glibc_host.sh LIBRARY WORK_DIR [EMULATOR...] HOST
set -eu
lib=$1 dir=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
names=$(python3 "$here/../../cmake/elf_versions.py" "$lib" |
  awk '$1 == "undefined" && $2 ~ /^(fstatat(64)?|getdents64)$/ { print $2 }')
rm -rf "$dir"
mkdir -p "$dir"
# shellcheck disable=SC2086  # one name a word
python3 "$here/../package/hide_symbols.py" "$lib" "$dir/libgetsize.so.1" $names
echo "hidden: $(echo $names)"
exec "$@" "$dir/libgetsize.so.1"
