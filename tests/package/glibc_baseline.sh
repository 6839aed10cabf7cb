#!/bin/sh
# A glibc build of the library loads on its form's oldest glibc (forms.txt's
# baseline: 2.17, or a processor's first glibc) and later, and the loader
# says nothing of it: no version it needs is later than the baseline, and
# none is marked weak (a missing weak version is optional, but the loader
# warns of it at the start of every program linked to the library); every
# symbol it needs without a version is a weak reference, which a glibc
# without that symbol leaves null (src/posix/libc_calls.h); and it needs no
# library but glibc's, those of its form's needs. Its machine, needs and
# versions are read by cmake/elf_versions.py, as the build's step after the
# link reads them.
#   glibc_baseline.sh LIBRARY
set -eu
lib=$1
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $lib: $*" >&2; exit 1; }

versions=$(python3 "$here/../../cmake/elf_versions.py" "$lib") ||
  fail "it cannot be read"
# "machine N/CLASS/ORDER", "needed FILE", "need FILE VERSION [weak]",
# "undefined NAME VERSION|- [weak]", "newest-glibc X.Y|-".
machine=$(printf '%s\n' "$versions" | sed -n 's/^machine //p')
read -r needs baseline <<EOF || true
$(sh "$here/../../scripts/forms.sh" libc=glibc elf="$machine" needs baseline)
EOF
[ -n "$baseline" ] || fail "no glibc form of forms.txt is for machine $machine"
needed=$(printf '%s\n' "$versions" | sed -n 's/^needed //p' | LC_ALL=C sort |
  paste -sd, -)
[ "$needed" = "$needs" ] || fail "needs $needed, not $needs"

printf '%s\n' "$versions" | grep -q '^need ' ||
  fail "no version needs (not linked against glibc?)"
bad=$(printf '%s\n' "$versions" | awk '$1 == "need" && $3 !~ /^GLIBC_2\./')
[ -z "$bad" ] || fail "needs a version of another name: $bad"
bad=$(printf '%s\n' "$versions" | awk '$1 == "need" && $4 == "weak"')
[ -z "$bad" ] || fail "a weak need, of which an older loader warns: $bad"
bad=$(printf '%s\n' "$versions" | awk '$1 == "undefined" && $3 == "-" && $4 != "weak"')
[ -z "$bad" ] || fail "a symbol without a version that is no weak reference: $bad"
newest=$(printf '%s\n' "$versions" | sed -n 's/^newest-glibc //p')
[ "$(printf '%s\n%s\n' "$baseline" "$newest" | sort -V | tail -n 1)" = "$baseline" ] ||
  fail "requires GLIBC_$newest, later than GLIBC_$baseline"
unversioned=$(printf '%s\n' "$versions" |
  awk '$1 == "undefined" && $3 == "-" { print $2 }' | LC_ALL=C sort | tr '\n' ' ')
echo "glibc $baseline and later: $lib requires GLIBC_$newest at most, none weak;" \
  "weak without a version: ${unversioned% }; needs: $needed"
