#!/bin/sh
# The shared object's dynamic tables: GetSize the only symbol it defines,
# the C library the only one it needs (and its loader, on processors where
# the stack protector's guard lives there, as on AArch64), and an SONAME.
#   check_image.sh NM READELF LIBRARY
set -eu
nm=$1 readelf=$2 lib=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

defined=$("$nm" -D --defined-only "$lib" | awk '{print $3}')
[ "$defined" = "GetSize" ] || fail "defined symbols: $defined"
type=$("$nm" -D --defined-only "$lib" | awk '{print $2}')
[ "$type" = "T" ] || fail "GetSize is not a function: $type"

dynamic=$("$readelf" -d "$lib")
needed=$(printf '%s\n' "$dynamic" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' |
  grep -v '^ld-linux-aarch64\.so\.1$' || true)
[ "$needed" = "libc.so.6" ] || fail "needed: $needed"
soname=$(printf '%s\n' "$dynamic" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ -n "$soname" ] || fail "no SONAME"
machine=$("$readelf" -h "$lib" | sed -n 's/^ *Machine: *//p')
echo "$machine; defines: GetSize; needs: $needed; soname: $soname"
