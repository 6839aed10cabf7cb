# Every Linux build, musl and AArch64 ones too: C hosts that need nothing
# but the C library, and the library's own tables.

# The table of cases, each answer checked against the row and the
# reference.
find_package(Threads REQUIRED)
add_executable(table_host posix/table_host.c)
target_compile_options(table_host PRIVATE -Wall -Wextra -Werror)
target_include_directories(table_host PRIVATE common ${cases_dir})
target_link_libraries(table_host PRIVATE ${CMAKE_DL_LIBS} Threads::Threads)
add_test(NAME c_host_tables COMMAND table_host $<TARGET_FILE:getsize>)

# What a file system no local one is like hands the search: a FUSE mount of
# the project's own, whose server needs this machine's libfuse3.
execute_process(COMMAND pkg-config --exists fuse3 RESULT_VARIABLE no_fuse3
                OUTPUT_QUIET ERROR_QUIET)
if(no_fuse3)
  skipped_test(lying_fs_tables
    "libfuse3-dev is not installed (scripts/setup.sh)")
else()
  include(posix/lying_fs/tests.cmake)
endif()

if(NOT GETSIZE_SANITIZE)  # a sanitizer runtime is one more library needed
  add_test(NAME image_tables COMMAND sh
    ${CMAKE_CURRENT_SOURCE_DIR}/posix/check_image.sh ${CMAKE_NM}
    ${CMAKE_READELF} $<TARGET_FILE:getsize> ${GETSIZE_FORM_needs})
  # It loads on its form's oldest glibc (src/posix/libc_calls.h); a build
  # for a processor of no form makes no such claim.
  if(GETSIZE_GLIBC AND GETSIZE_FORM_form)
    add_test(NAME glibc_baseline COMMAND sh
      ${CMAKE_CURRENT_SOURCE_DIR}/package/glibc_baseline.sh
      $<TARGET_FILE:getsize>)
    # The calls an older glibc lacks, hidden: the same tables by each
    # processor's fallback, under this C library.
    if(GETSIZE_PYTHON3)
      add_test(NAME c_host_tables_older_glibc COMMAND sh
        ${CMAKE_CURRENT_SOURCE_DIR}/posix/older_glibc_host.sh
        $<TARGET_FILE:getsize> ${CMAKE_CURRENT_BINARY_DIR}/older_glibc
        ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:table_host>)
    endif()
  endif()
endif()
# The library's copies are all bounded where it is compiled, so nothing
# in the image shows _FORTIFY_SOURCE: its compile line must.
set(getsize_flags ${PROJECT_BINARY_DIR}/src/CMakeFiles/getsize.dir/flags.make)
if(GETSIZE_GLIBC AND CMAKE_GENERATOR MATCHES "Makefiles")
  add_test(NAME fortify_flags COMMAND grep -q -- "-D_FORTIFY_SOURCE="
           ${getsize_flags})
endif()
