# Cross build for Linux on RISC-V 64 with Debian's
# cross compiler; programs run under qemu, against the cross packages' C
# library.
set(GETSIZE_CROSS_FORM linux-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR bash
    ${CMAKE_CURRENT_LIST_DIR}/../scripts/emulator.sh linux-riscv64)
