# Linux on x86-64 against musl (Debian's musl-dev); programs run natively
# under musl's own loader.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(GETSIZE_GNU_PREFIX "")
set(GETSIZE_MUSL_SPECS /usr/lib/x86_64-linux-musl/musl-gcc.specs)
include(${CMAKE_CURRENT_LIST_DIR}/musl-common.cmake)
