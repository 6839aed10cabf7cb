# Linux on AArch64 against musl: Debian's musl:arm64 and musl-dev:arm64,
# unpacked by scripts/musl-arm64.sh, with the AArch64 cross compiler;
# programs run under qemu-aarch64 with musl's loader from that folder.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(GETSIZE_GNU_PREFIX aarch64-linux-gnu-)
if(DEFINED ENV{GETSIZE_MUSL_ARM64})
  set(musl_root $ENV{GETSIZE_MUSL_ARM64})
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(musl_root $ENV{XDG_CACHE_HOME}/getsize/musl-arm64)
else()
  set(musl_root $ENV{HOME}/.cache/getsize/musl-arm64)
endif()
set(GETSIZE_MUSL_SPECS ${musl_root}/musl-gcc.specs)
include(${CMAKE_CURRENT_LIST_DIR}/musl-common.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${musl_root})
