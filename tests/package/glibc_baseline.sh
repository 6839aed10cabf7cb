#!/bin/sh
# A glibc build of the library loads on glibc 2.17 and later: no version it
# requires is later than GLIBC_2.17, but for needs marked weak, every symbol
# of which is a weak reference (the loader leaves those null where the
# version is missing); and it needs no library but glibc's: the C library,
# and on AArch64 its loader, where the stack protector's guard lives.
#   glibc_baseline.sh READELF LIBRARY
set -eu
readelf=$1 lib=$2
fail() { echo "FAIL: $lib: $*" >&2; exit 1; }

needed=$("$readelf" -d "$lib" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
for name in $needed; do
  case $name in
    libc.so.6 | ld-linux-aarch64.so.1) ;;
    *) fail "needs $name" ;;
  esac
done

# Each version needed: "NAME WEAK|none INDEX".
needs=$("$readelf" -V -W "$lib" | sed -n \
  's/^ *0x[0-9a-f]*: *Name: \([^ ]*\) *Flags: \(.*[^ ]\) *Version: \([0-9]*\).*/\1 \2 \3/p' |
  awk '{ print $1, ($0 ~ / WEAK/ ? "WEAK" : "none"), $NF }')
[ -n "$needs" ] || fail "no version needs (not linked against glibc?)"
strong= weak= weak_index=
while read -r version flag index; do
  case $version in
    GLIBC_2.*) ;;
    *) fail "needs version $version" ;;
  esac
  if [ "$flag" = WEAK ]; then
    weak="$weak $version" weak_index="$weak_index $index"
    continue
  fi
  strong="$strong ${version#GLIBC_}"
  newest=$(printf '2.17\n%s\n' "${version#GLIBC_}" | sort -V | tail -n 1)
  [ "$newest" = 2.17 ] || fail "requires $version, later than GLIBC_2.17"
done <<EOF
$needs
EOF

# The symbols of weak needs: "NAME@VERSION (INDEX)" in the last two fields.
syms=$("$readelf" --dyn-syms -W "$lib")
for index in $weak_index; do
  printf '%s\n' "$syms" | awk -v want="($index)" '
    $NF == want && !($5 == "WEAK" && $7 == "UND") { print; bad = 1 }
    END { exit bad }' >&2 || fail "a symbol of a weak need is not a weak reference"
done
echo "glibc 2.17 and later: $lib requires GLIBC_$(echo $strong | tr ' ' '\n' |
  sort -V | tail -n 1) at most (weak:${weak:- none}); needs: $(echo $needed)"
