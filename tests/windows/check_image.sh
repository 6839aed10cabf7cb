#!/bin/sh
# The DLL's tables as a host's loader reads them: one export, GetSize at
# ordinal 1, and nothing imported but two KERNEL32 functions.
set -eu
objdump=$1 dll=$2 max_bytes=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
table=$("$objdump" -p "$dll")

exports=$(printf '%s\n' "$table" | awk '/^\[Ordinal\/Name Pointer\] Table/{f=1;next} f&&/^$/{f=0} f{print $NF}')
[ "$exports" = "GetSize" ] || fail "exported names: $exports"
printf '%s\n' "$table" | grep -q '^Ordinal Base[[:space:]]*1$' || fail "ordinal base is not 1"
printf '%s\n' "$table" | grep -Eq '\[ *0\] \+base\[ *1\] ' || fail "GetSize is not ordinal 1"
printf '%s\n' "$table" | grep -Eq 'Export Address Table[[:space:]]+0*1$' || fail "more than one export"

dlls=$(printf '%s\n' "$table" | awk '/DLL Name:/{print $3}')
[ "$dlls" = "KERNEL32.dll" ] || fail "imported DLLs: $dlls"
imports=$(printf '%s\n' "$table" | awk '/DLL Name:/{f=1;next} f&&/^$/{f=0} f&&$1~/^[0-9a-f]+$/{print $3}' | sort | tr '\n' ' ')
[ "$imports" = "FindClose FindFirstFileA " ] || fail "imported functions: $imports"

size=$(wc -c < "$dll")
[ "$size" -le "$max_bytes" ] || fail "DLL is $size bytes, over $max_bytes"
echo "exports: GetSize @1; imports: KERNEL32.dll $imports; $size bytes"
