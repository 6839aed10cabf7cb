# Linux on AArch64 against musl: Debian's musl:arm64 and musl-dev:arm64,
# unpacked by scripts/musl-arm64.sh, with the AArch64 cross compiler;
# programs run under qemu-aarch64 with musl's loader from that folder.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(GETSIZE_GNU_PREFIX aarch64-linux-gnu-)
execute_process(
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../scripts/musl-arm64.sh root
  OUTPUT_VARIABLE musl_root OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)
set(GETSIZE_MUSL_SPECS ${musl_root}/musl-gcc.specs)
include(${CMAKE_CURRENT_LIST_DIR}/musl-common.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR env GETSIZE_MUSL_ARM64=${musl_root} bash
    ${CMAKE_CURRENT_LIST_DIR}/../scripts/emulator.sh musl-arm64)
