# Cross build for Linux on POWER, little-endian (ppc64le) with Debian's
# cross compiler; programs run under qemu, against the cross packages' C
# library.
set(GETSIZE_CROSS_FORM linux-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR bash
    ${CMAKE_CURRENT_LIST_DIR}/../scripts/emulator.sh linux-ppc64le)
