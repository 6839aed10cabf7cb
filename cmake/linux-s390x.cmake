# Cross build for Linux on IBM Z (s390x, big-endian) with Debian's
# cross compiler; programs run under qemu, against the cross packages' C
# library.
set(GETSIZE_CROSS_FORM linux-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR bash
    ${CMAKE_CURRENT_LIST_DIR}/../scripts/emulator.sh linux-s390x)
