#!/bin/sh
# Compiles or links with clang 19 (and lld) for a MinGW-w64 target in
# place of the gcc command CMake gives after the triple: a launcher for the
# DLL alone, which only LLVM can mark for Control Flow Guard and CET, while
# the test hosts keep gcc and its C++ runtime.
#   llvm-in-place-of-gcc.sh TRIPLE GCC ARG...
triple=$1
shift 2
exec clang-19 --target="$triple" "$@"
