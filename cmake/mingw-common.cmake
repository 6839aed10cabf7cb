# What both MinGW-w64 toolchain files share; they set the triple. The test
# programs are built by MinGW-w64's gcc; the DLL by clang and lld for the
# same triple (src/CMakeLists.txt), and resources by LLVM's windres.
set(CMAKE_SYSTEM_NAME Windows)

# The -posix variant has std::thread, which the test programs need.
set(CMAKE_C_COMPILER ${GETSIZE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GETSIZE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER llvm-windres-19)
set(CMAKE_RC_FLAGS_INIT
    "--target=${GETSIZE_MINGW_TRIPLE} -I /usr/share/mingw-w64/include")

set(CMAKE_FIND_ROOT_PATH /usr/${GETSIZE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR bash
    ${CMAKE_CURRENT_LIST_DIR}/../scripts/emulator.sh wine ${CMAKE_BINARY_DIR})
