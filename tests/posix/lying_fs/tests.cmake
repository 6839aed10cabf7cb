# A FUSE file system of the project's own that serves what no local one
# holds (tree.h), mounted for the run by a fixture, and a C host that asks
# the library about it. The server is a project of its own, built by an
# ExternalProject with the build machine's compiler: it needs the machine's
# libfuse3 whatever the library is built for (musl, AArch64), and none of
# the suite's sanitizers. (Included where libfuse3 is found.)
include(ExternalProject)
set(lying_fs_build ${CMAKE_CURRENT_BINARY_DIR}/lying_fs_server)
ExternalProject_Add(lying_fs_server
  SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}
  BINARY_DIR ${lying_fs_build}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON)

add_executable(lying_fs_host ${CMAKE_CURRENT_LIST_DIR}/host.c)
# The table's rows leave the fields they do not use at 0.
target_compile_options(lying_fs_host PRIVATE -Wall -Wextra -Werror
                       -Wno-missing-field-initializers)
target_include_directories(lying_fs_host PRIVATE common posix)
target_link_libraries(lying_fs_host PRIVATE ${CMAKE_DL_LIBS} Threads::Threads)
add_dependencies(lying_fs_host lying_fs_server getsize)

set(lying_fs_fixture ${CMAKE_CURRENT_LIST_DIR}/fixture.sh)
set(lying_fs_state ${CMAKE_CURRENT_BINARY_DIR}/lying_fs)
add_test(NAME lying_fs_start COMMAND bash ${lying_fs_fixture} start
         ${lying_fs_state} ${lying_fs_build}/lying_fs)
add_test(NAME lying_fs_stop COMMAND bash ${lying_fs_fixture} stop
         ${lying_fs_state})
add_test(NAME lying_fs_tables COMMAND lying_fs_host $<TARGET_FILE:getsize>
         ${lying_fs_state})
# A mount that does not come up fails the start in a minute, not the run's.
set_tests_properties(lying_fs_start PROPERTIES FIXTURES_SETUP lying_fs
                     TIMEOUT 60)
set_tests_properties(lying_fs_stop PROPERTIES FIXTURES_CLEANUP lying_fs)
set_tests_properties(lying_fs_tables PROPERTIES FIXTURES_REQUIRED lying_fs)
may_skip(lying_fs_start lying_fs_tables)
