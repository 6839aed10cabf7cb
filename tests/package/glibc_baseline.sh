#!/bin/sh
# A glibc build of the library loads on glibc 2.17 and later, and the loader
# says nothing of it: no version it needs is later than GLIBC_2.17, and
# none is marked weak (a missing weak version is optional, but the loader
# warns of it at the start of every program linked to the library); every
# symbol it needs without a version is a weak reference, which a glibc
# without that symbol leaves null (src/posix/libc_calls.h); and it needs no
# library but glibc's: the C library, and on AArch64 its loader, where the
# stack protector's guard lives. The versions are read by
# cmake/elf_versions.py, as the build's step after the link reads them.
#   glibc_baseline.sh READELF LIBRARY
set -eu
readelf=$1 lib=$2
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $lib: $*" >&2; exit 1; }

needed=$("$readelf" -d "$lib" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
for name in $needed; do
  case $name in
    libc.so.6 | ld-linux-aarch64.so.1) ;;
    *) fail "needs $name" ;;
  esac
done

versions=$(python3 "$here/../../cmake/elf_versions.py" "$lib") ||
  fail "its versions cannot be read"
# "need FILE VERSION [weak]", "undefined NAME VERSION|- [weak]",
# "newest-glibc X.Y|-".
printf '%s\n' "$versions" | grep -q '^need ' ||
  fail "no version needs (not linked against glibc?)"
bad=$(printf '%s\n' "$versions" | awk '$1 == "need" && $3 !~ /^GLIBC_2\./')
[ -z "$bad" ] || fail "needs a version of another name: $bad"
bad=$(printf '%s\n' "$versions" | awk '$1 == "need" && $4 == "weak"')
[ -z "$bad" ] || fail "a weak need, of which an older loader warns: $bad"
bad=$(printf '%s\n' "$versions" | awk '$1 == "undefined" && $3 == "-" && $4 != "weak"')
[ -z "$bad" ] || fail "a symbol without a version that is no weak reference: $bad"
newest=$(printf '%s\n' "$versions" | sed -n 's/^newest-glibc //p')
[ "$(printf '2.17\n%s\n' "$newest" | sort -V | tail -n 1)" = 2.17 ] ||
  fail "requires GLIBC_$newest, later than GLIBC_2.17"
unversioned=$(printf '%s\n' "$versions" |
  awk '$1 == "undefined" && $3 == "-" { print $2 }' | LC_ALL=C sort | tr '\n' ' ')
echo "glibc 2.17 and later: $lib requires GLIBC_$newest at most, none weak;" \
  "weak without a version: ${unversioned% }; needs: $(echo $needed)"
