#!/bin/sh
# Compiles or links with clang (and lld) for a MinGW-w64 target in place of
# the gcc command CMake gives after the triple and clang: a launcher for the
# DLL alone, which only LLVM can mark for Control Flow Guard and CET, while
# the test hosts keep gcc and its C++ runtime.
#   llvm-in-place-of-gcc.sh TRIPLE CLANG GCC ARG...
triple=$1 clang=$2
shift 3
exec "$clang" --target="$triple" "$@"
