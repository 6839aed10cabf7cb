#!/bin/sh
# The DLL's tables as a host's loader reads them: the machine; one export,
# GetSize at ordinal 1 (an ordinal base below 1 would show as an empty slot
# listed before it); nothing imported but two KERNEL32 functions; the DLL
# characteristics (ASLR, DEP, and so on), as a sorted list; the size; the
# operating system and subsystem versions, below which Windows refuses to
# load it (so that a toolchain's new default cannot raise them unseen).
#   check_image.sh READOBJ DLL MACHINE MAX_BYTES "CHARACTERISTICS" OS SUBSYSTEM
set -eu
readobj=$1 dll=$2 machine=$3 max_bytes=$4 characteristics=$5
os_version=$6 subsystem_version=$7
fail() { echo "FAIL: $*" >&2; exit 1; }
headers=$("$readobj" --file-headers "$dll")

printf '%s\n' "$headers" |
  grep -q "Machine: IMAGE_FILE_MACHINE_$machine " || fail "machine is not $machine"

exports=$("$readobj" --coff-exports "$dll" | awk '
  /^Export \{/ { ordinal = ""; name = "" }
  /^ *Ordinal:/ { ordinal = $2 }
  /^ *Name:/ { name = $2 }
  /^\}/ { printf "%s@%s ", name, ordinal }')
[ "$exports" = "GetSize@1 " ] || fail "exports (name@ordinal): $exports"

imports=$("$readobj" --coff-imports "$dll" | awk '
  /^ *Name:/ { dll = $2 }
  /^ *Symbol:/ { print dll ":" $2 }' | LC_ALL=C sort | tr '\n' ' ')
[ "$imports" = "KERNEL32.dll:FindClose KERNEL32.dll:FindFirstFileA " ] ||
  fail "imports: $imports"

flags=$(printf '%s\n' "$headers" |
  sed -n 's/^ *IMAGE_DLL_CHARACTERISTICS_\([A-Z_]*\) .*/\1/p' |
  LC_ALL=C sort | tr '\n' ' ')
[ "$flags" = "$characteristics " ] || fail "DLL characteristics: $flags"

versions=$(printf '%s\n' "$headers" | awk '
  /MajorOperatingSystemVersion:/ { os = $2 } /MinorOperatingSystemVersion:/ { os = os "." $2 }
  /MajorSubsystemVersion:/ { sub_ = $2 } /MinorSubsystemVersion:/ { sub_ = sub_ "." $2 }
  END { print os, sub_ }')
[ "$versions" = "$os_version $subsystem_version" ] ||
  fail "OS and subsystem versions: $versions"

size=$(wc -c < "$dll")
[ "$size" -le "$max_bytes" ] || fail "DLL is $size bytes, over $max_bytes"
echo "$machine; exports: $exports; imports: $imports; $flags; $size bytes;" \
  "OS $os_version, subsystem $subsystem_version"
