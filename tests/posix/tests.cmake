# Every Linux build, musl and AArch64 ones too: C programs that need nothing
# but the C library, and the library's own tables.

# The table of cases and the runner's own groups (tests/runner/).
find_package(Threads REQUIRED)
add_executable(case_runner runner/runner.c runner/posix.c)
target_compile_options(case_runner PRIVATE -Wall -Wextra -Werror)
target_include_directories(case_runner PRIVATE common ${cases_dir}
  ${PROJECT_SOURCE_DIR}/include)
target_link_libraries(case_runner PRIVATE ${CMAKE_DL_LIBS} Threads::Threads)
add_test(NAME case_runner COMMAND case_runner $<TARGET_FILE:getsize>)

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
      add_test(NAME case_runner_older_glibc COMMAND sh
        ${CMAKE_CURRENT_SOURCE_DIR}/posix/older_glibc_host.sh
        $<TARGET_FILE:getsize> ${CMAKE_CURRENT_BINARY_DIR}/older_glibc
        ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:case_runner>)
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
