#!/bin/sh
# The DLL's tables as a host's loader reads them: the machine; one export,
# GetSize at ordinal 1 (an ordinal base below 1 would show as an empty slot
# listed before it); nothing imported but two KERNEL32 functions; the DLL
# characteristics (ASLR, DEP, Control Flow Guard and so on), as a sorted
# list, and the extended ones of the debug directory (CET); base relocations,
# without which ASLR moves nothing; a load configuration of the given size
# whose guard table holds GetSize among as many functions as given (a
# function more is one the linker listed for want of the compiler's list:
# an object built without -mguard=cf); the size; the operating system and
# subsystem versions, below which Windows refuses to load it (so that a
# toolchain's new default cannot raise them unseen). What each is for a DLL
# is its image file (src/windows/image/), which the link reads too.
#   check_image.sh READOBJ DLL IMAGE_FILE
set -eu
readobj=$1 dll=$2
. "$(realpath "$3")"
fail() { echo "FAIL: $*" >&2; exit 1; }
headers=$("$readobj" --file-headers --sections --coff-debug-directory \
  --coff-load-config "$dll")

printf '%s\n' "$headers" |
  grep -q "Machine: IMAGE_FILE_MACHINE_$machine " || fail "machine is not $machine"

exports=$("$readobj" --coff-exports "$dll")
export_list=$(printf '%s\n' "$exports" | awk '
  /^Export \{/ { ordinal = ""; name = "" }
  /^ *Ordinal:/ { ordinal = $2 }
  /^ *Name:/ { name = $2 }
  /^\}/ { printf "%s@%s ", name, ordinal }')
[ "$export_list" = "GetSize@1 " ] || fail "exports (name@ordinal): $export_list"

imports=$("$readobj" --coff-imports "$dll" | awk '
  /^ *Name:/ { dll = $2 }
  /^ *Symbol:/ { print dll ":" $2 }' | LC_ALL=C sort | tr '\n' ' ')
[ "$imports" = "KERNEL32.dll:FindClose KERNEL32.dll:FindFirstFileA " ] ||
  fail "imports: $imports"

flags=$(printf '%s\n' "$headers" | sed -n -e '/_EX_/d' \
  -e 's/^ *IMAGE_DLL_CHARACTERISTICS_\([A-Z_]*\) .*/\1/p' |
  LC_ALL=C sort | tr '\n' ' ')
[ "$flags" = "$characteristics " ] || fail "DLL characteristics: $flags"
extended_flags=$(printf '%s\n' "$headers" |
  sed -n 's/^ *IMAGE_DLL_CHARACTERISTICS_EX_\([A-Z_]*\) .*/\1/p' |
  LC_ALL=C sort | tr '\n' ' ')
[ "$extended_flags" = "${extended_characteristics:+$extended_characteristics }" ] ||
  fail "extended DLL characteristics: $extended_flags"

if ! printf '%s\n' "$headers" | grep -q '^ *Name: \.reloc ' ||
  printf '%s\n' "$headers" | grep -q '^ *BaseRelocationTableSize: 0x0$'; then
  fail "no base relocations"
fi

# The guard table must list GetSize by its address at the image's base,
# and the load configuration name a check for guarded calls to go through.
load_config=$(printf '%s\n' "$headers" | awk '
  /^LoadConfig \[/ { on = 1 } on && /^ *Size:/ { print $2; exit }')
[ "$load_config" = "$load_config_bytes" ] ||
  fail "load configuration size: ${load_config:-none}, not $load_config_bytes"
printf '%s\n' "$headers" | grep -q '^ *GuardCFCheckFunction: 0x[1-9A-F]' ||
  fail "no guard check function"
base=$(printf '%s\n' "$headers" | awk '/^ *ImageBase:/ { print $2 }')
rva=$(printf '%s\n' "$exports" | awk '/^ *RVA:/ { print $2 }')
get_size=$(printf '0x%X' $((base + rva)))
guarded=$(printf '%s\n' "$headers" | awk '
  /^GuardFidTable \[/ { on = 1; next } on && /^\]/ { on = 0 } on { print $1 }')
printf '%s\n' "$guarded" | grep -qx "$get_size" ||
  fail "GetSize ($get_size) is not in the guard function table: $guarded"
count=$(printf '%s\n' "$guarded" | grep -c .)
[ "$count" = "$guard_functions" ] ||
  fail "guard function table of $count functions, not $guard_functions:" \
    "$(printf '%s\n' "$guarded" | tr '\n' ' ')"

versions=$(printf '%s\n' "$headers" | awk '
  /MajorOperatingSystemVersion:/ { os = $2 } /MinorOperatingSystemVersion:/ { os = os "." $2 }
  /MajorSubsystemVersion:/ { sub_ = $2 } /MinorSubsystemVersion:/ { sub_ = sub_ "." $2 }
  END { print os, sub_ }')
[ "$versions" = "$os_version $subsystem_version" ] ||
  fail "OS and subsystem versions: $versions"

size=$(wc -c < "$dll")
[ "$size" -le "$max_bytes" ] || fail "DLL is $size bytes, over $max_bytes"
echo "$machine; exports: $export_list; imports: $imports; $flags;" \
  "extended: ${extended_flags:-none}; load configuration of $load_config bytes," \
  "$count guarded functions, GetSize one; $size bytes;" \
  "OS $os_version, subsystem $subsystem_version"
