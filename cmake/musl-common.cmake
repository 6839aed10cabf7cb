# What both musl toolchain files share; they set the processor, the GNU
# compilers' prefix and musl's specs file. The compilers take musl's specs,
# as musl-gcc does, for C++ too: the library needs C headers only, and
# -nodefaultlibs keeps the C++ driver's own libraries (built for glibc
# here) out of every link.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${GETSIZE_GNU_PREFIX}gcc)
set(CMAKE_CXX_COMPILER ${GETSIZE_GNU_PREFIX}g++)
set(CMAKE_C_FLAGS_INIT "-specs=${GETSIZE_MUSL_SPECS}")
set(CMAKE_CXX_FLAGS_INIT "-specs=${GETSIZE_MUSL_SPECS}")
set(CMAKE_CXX_STANDARD_LIBRARIES "-nodefaultlibs -lc -lgcc" CACHE STRING ""
    FORCE)
# musl's crti.o and crtn.o carry debug sections of their own, which glibc's
# do not: a release build ships without them, as the glibc one does.
set(CMAKE_SHARED_LINKER_FLAGS_RELEASE_INIT "-Wl,--strip-debug")

# No GoogleTest nor C++ library for musl here: the library, and C hosts.
set(GETSIZE_LIBRARY_ONLY ON CACHE BOOL "No GoogleTest nor C++ library for musl here")
