# Cross build for Windows on ARM64 with LLVM 19 (clang, lld, llvm-rc) and
# the MinGW-w64 headers. Debian has no MinGW-w64 runtime for ARM64, so the
# DLL imports KERNEL32 through a list of our own, and the one test program
# is a host without a C runtime. Programs run under Wine for ARM64, itself
# under qemu-aarch64.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ARM64)
set(triple aarch64-w64-mingw32)
set(CMAKE_C_COMPILER clang-19)
set(CMAKE_C_COMPILER_TARGET ${triple})
set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_CXX_COMPILER_TARGET ${triple})
set(CMAKE_RC_COMPILER llvm-windres-19)
set(CMAKE_AR llvm-ar-19)
set(CMAKE_RANLIB llvm-ranlib-19)

set(mingw_headers /usr/share/mingw-w64/include)
set(CMAKE_C_FLAGS_INIT "-isystem ${mingw_headers}")
set(CMAKE_CXX_FLAGS_INIT "-isystem ${mingw_headers}")
set(CMAKE_RC_FLAGS_INIT "--target=${triple} -I ${mingw_headers}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-fuse-ld=lld")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld")
# Without a C runtime no ordinary program links, so the compiler checks
# build static libraries, and only the host without one is built.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(GETSIZE_LIBRARY_ONLY ON CACHE BOOL "No C runtime for ARM64 Windows here")
# Nor are there Windows import libraries to link by default.
set(CMAKE_C_STANDARD_LIBRARIES "" CACHE STRING "" FORCE)
set(CMAKE_CXX_STANDARD_LIBRARIES "" CACHE STRING "" FORCE)

set(CMAKE_CROSSCOMPILING_EMULATOR bash
    ${CMAKE_CURRENT_LIST_DIR}/../scripts/emulator.sh wine-arm64
    ${CMAKE_BINARY_DIR})
