#!/bin/sh
# The case runner built the way an MSVC project builds (clang-cl, lld-link, no
# C runtime), importing GetSize from an install tree's getsize.lib with the
# linker's defaults (on x86 also with /SAFESEH said outright), and once more
# from a library made of the tree's getsize.def by lib /def. Each program
# must import GetSize by name and pass the runner's groups under Wine.
#   msvc_host.sh TRIPLE MACHINE SOURCE_DIR BUILD_DIR KERNEL32_LIB EMULATOR...
# MACHINE is lib's name for it: x86, x64 or arm64.
set -eu
triple=$1 machine=$2 source=$(realpath "$3") build=$(realpath "$4")
kernel32=$(realpath "$5")
shift 5
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
cp "$work/prefix/bin/getsize.dll" "$work/"

# "--" before the sources: a path that starts with /w reads as an option.
for unit in runner/runner runner/windows windows/path_rules; do
  clang-cl-19 --target="$triple" /nologo /c /O2 /GS- /Zl /W4 /WX \
    -DGETSIZE_LINKED -I"$work/prefix/include" -I"$build/tests/cases" \
    -I"$source/tests/common" -I"$source/tests/runner" \
    -I"$source/tests/windows" /Fo"$work/${unit#*/}.obj" \
    -- "$source/tests/$unit.c"
done

llvm-lib-19 /nologo /def:"$work/prefix/lib/getsize.def" /machine:$machine \
  /out:"$work/from_def.lib"

link() {  # link NAME IMPORT_LIBRARY [OPTION...]
  name=$1 lib=$2
  shift 2
  lld-link-19 /nologo /entry:host_main /subsystem:console /nodefaultlib "$@" \
    "$work"/*.obj "$kernel32" "$lib" /out:"$work/$name.exe" ||
    fail "$name: $lib does not link"
  imports=$(llvm-readobj-19 --coff-imports "$work/$name.exe" | awk '
    /^ *Name:/ { dll = $2 }
    dll == "getsize.dll" && /^ *(Symbol|Ordinal):/ { print $1 $2 }')
  [ "$imports" = "Symbol:GetSize" ] || fail "$name imports from getsize.dll: $imports"
}
link defaults "$work/prefix/lib/getsize.lib"
[ "$machine" = x86 ] && link safeseh "$work/prefix/lib/getsize.lib" /safeseh
link from_def "$work/from_def.lib"

for exe in "$work"/*.exe; do
  out=$(cd "$work" && "$@" "$exe" getsize.dll) ||
    { printf '%s\n' "$out" | grep -v '^ok'; fail "$(basename "$exe") failed its groups"; }
  echo "$(basename "$exe" .exe): $(printf '%s\n' "$out" | grep -c '^ok') checks passed"
done
