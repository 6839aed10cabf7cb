# What both MinGW-w64 toolchain files share; they set the triple.
set(CMAKE_SYSTEM_NAME Windows)

# The -posix variant has std::thread, which the test programs need.
set(CMAKE_C_COMPILER ${GETSIZE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GETSIZE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${GETSIZE_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${GETSIZE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# A prefix of the build's own, and no prompts for components that cannot
# be downloaded.
set(CMAKE_CROSSCOMPILING_EMULATOR
    env WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix WINEDEBUG=-all
    WINEDLLOVERRIDES=mscoree,mshtml= wine)
