#!/bin/sh
# The shared object's dynamic tables: GetSize the only symbol it defines,
# the libraries it needs those its form needs (forms.txt's needs: the C
# library, and glibc's loader where the stack protector's guard lives
# there), an SONAME,
# and the hardening every build has: full RELRO, a stack protector, a
# stack that is not executable.
#   check_image.sh NM READELF LIBRARY NEEDS
set -eu
nm=$1 readelf=$2 lib=$3 needs=$4
fail() { echo "FAIL: $*" >&2; exit 1; }

defined=$("$nm" -D --defined-only "$lib" | awk '{print $3}')
[ "$defined" = "GetSize" ] || fail "defined symbols: $defined"
type=$("$nm" -D --defined-only "$lib" | awk '{print $2}')
[ "$type" = "T" ] || fail "GetSize is not a function: $type"

dynamic=$("$readelf" -d "$lib")
needed=$(printf '%s\n' "$dynamic" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' |
  LC_ALL=C sort | paste -sd, -)
[ "$needed" = "$needs" ] || fail "needs $needed, not $needs"
soname=$(printf '%s\n' "$dynamic" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ -n "$soname" ] || fail "no SONAME"
printf '%s\n' "$dynamic" | grep -q '(FLAGS).*BIND_NOW' || fail "not bound now"
segments=$("$readelf" -lW "$lib")
printf '%s\n' "$segments" | grep -q GNU_RELRO || fail "no RELRO segment"
printf '%s\n' "$segments" | grep -Eq 'GNU_STACK +(0x[0-9a-f]+ +){5}RW ' ||
  fail "stack is executable, or not marked"
"$nm" -D --undefined-only "$lib" | grep -Eq ' __stack_chk_fail(@|$)' ||
  fail "no stack protector"
machine=$("$readelf" -h "$lib" | sed -n 's/^ *Machine: *//p')
echo "$machine; defines: GetSize; needs: $needed; soname: $soname;" \
  "full RELRO, canary, NX"
