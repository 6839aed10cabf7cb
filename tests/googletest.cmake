# Programs that GoogleTest runs, where the target has a C runtime and C++
# library here: the tests both forms share, and each form's own.
include(GoogleTest)

if(CMAKE_CROSSCOMPILING)
  # Built from source with the cross compiler, linked statically so that
  # the test programs need no runtime libraries of their own where they run.
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${googletest_source} ${CMAKE_BINARY_DIR}/googletest
                   EXCLUDE_FROM_ALL)
endif()

if(WIN32)
  set(platform windows)
else()
  set(platform posix)
endif()

# A test program that loads the library at run time as a host does, through
# the platform's host layer (only the header comes from linking): on
# Windows it finds the DLL beside itself, where the DLL is built too.
#   host_program(NAME SOURCE...)
function(host_program name)
  add_executable(${name} ${ARGN} ${platform}/host.cpp)
  target_include_directories(${name} PRIVATE common ${cases_dir}
    ${PROJECT_SOURCE_DIR}/include)
  add_dependencies(${name} getsize)
  if(WIN32)
    target_compile_definitions(${name} PRIVATE
      GETSIZE_LIBRARY="$<TARGET_FILE_NAME:getsize>")
    target_link_options(${name} PRIVATE -static)
    set_target_properties(${name} PROPERTIES
      RUNTIME_OUTPUT_DIRECTORY $<TARGET_FILE_DIR:getsize>)
  else()
    target_compile_definitions(${name} PRIVATE
      GETSIZE_LIBRARY="$<TARGET_FILE:getsize>")
    target_link_libraries(${name} PRIVATE ${CMAKE_DL_LIBS})
  endif()
endfunction()

host_program(getsize_tests
  common/library_test.cpp
  common/stress_test.cpp)
target_link_libraries(getsize_tests PRIVATE GTest::gtest_main)

if(WIN32)
  # The export's names and odd paths are the case runner's groups.
  target_sources(getsize_tests PRIVATE windows/version_test.cpp
    windows/code_page_test.cpp)
  target_compile_definitions(getsize_tests PRIVATE
    GETSIZE_VERSION="${PROJECT_VERSION}"
    GETSIZE_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
    GETSIZE_VERSION_MINOR=${PROJECT_VERSION_MINOR})
  target_link_libraries(getsize_tests PRIVATE version)
  if(GETSIZE_MACHINE STREQUAL x86)  # x64 has one calling convention
    target_sources(getsize_tests PRIVATE windows/cdecl_stack_test.cpp)
  endif()
  target_compile_definitions(getsize_tests PRIVATE EXPECTED_ACP=1252)

  # The same code-page test in a process whose manifest makes UTF-8 its
  # ANSI code page.
  host_program(utf8_code_page_tests windows/code_page_test.cpp
    windows/utf8_code_page.rc)
  target_compile_definitions(utf8_code_page_tests PRIVATE EXPECTED_ACP=65001)
  target_link_libraries(utf8_code_page_tests PRIVATE GTest::gtest_main)
  # One test: run as it is, not listed first under a Wine that may still
  # be making its prefix.
  add_test(NAME utf8.CodePage COMMAND utf8_code_page_tests)
  set_tests_properties(utf8.CodePage PROPERTIES ${wine_fixture})

else()
  target_sources(getsize_tests PRIVATE
    posix/search_rules_test.cpp
    posix/hostile_input_test.cpp
    posix/name_match_test.cpp
    posix/final_wildcard_test.cpp
    posix/small_stack_test.cpp
    posix/churn_test.cpp
    ${PROJECT_SOURCE_DIR}/src/posix/name_match.cpp
    ${PROJECT_SOURCE_DIR}/src/posix/final_wildcard.cpp)
  target_include_directories(getsize_tests PRIVATE ${PROJECT_SOURCE_DIR}/src/posix)
  # strace counts the host's system calls; under an emulator those are the
  # emulator's, not the library's.
  if(NOT CMAKE_CROSSCOMPILING)
    include(posix/syscall_probe.cmake)
    target_sources(getsize_tests PRIVATE posix/syscall_count_test.cpp)
    target_compile_definitions(getsize_tests PRIVATE
      SYSCALL_PROBE="$<TARGET_FILE:syscall_probe>")
    add_dependencies(getsize_tests syscall_probe)
  endif()

  # Defines open, getdents64 and fstatat for the library to call (the
  # fault-injection layer the listing fuzzer uses too): a program of its
  # own, so that no other test runs through them.
  host_program(vanishing_match_tests posix/vanishing_match_test.cpp
    posix/fake_listing.cpp)
  target_include_directories(vanishing_match_tests PRIVATE posix)
  # The lying tree's rows leave the fields they do not use at 0.
  target_compile_options(vanishing_match_tests PRIVATE
    -Wno-missing-field-initializers)
  target_link_libraries(vanishing_match_tests PRIVATE GTest::gtest_main
    ${CMAKE_DL_LIBS})
  set_target_properties(vanishing_match_tests PROPERTIES ENABLE_EXPORTS ON)
  gtest_discover_tests(vanishing_match_tests DISCOVERY_MODE PRE_TEST)

  # A host inside a fake root made by an LD_PRELOAD library that rewrites
  # the C library's paths: GetSize must see what the host's stat sees.
  # The tool's library is this machine's own, and a sanitizer's runtime
  # must come first in a process, so elsewhere the test says why it skips.
  find_program(FAKECHROOT fakechroot)
  if(CMAKE_CROSSCOMPILING)
    set(fakechroot_skip "fakechroot preloads a library of the build machine")
  elseif(GETSIZE_SANITIZE)
    set(fakechroot_skip "a sanitizer runtime cannot follow a preload")
  elseif(NOT FAKECHROOT)
    set(fakechroot_skip "fakechroot is not installed (scripts/setup.sh)")
  endif()
  if(fakechroot_skip)
    skipped_test(fakechroot_host "${fakechroot_skip}")
  else()
    host_program(fakechroot_host posix/fakechroot_host.cpp)
    add_test(NAME fakechroot_host COMMAND ${FAKECHROOT}
      $<TARGET_FILE:fakechroot_host>)
  endif()
endif()

gtest_discover_tests(getsize_tests
  DISCOVERY_MODE PRE_TEST
  DISCOVERY_TIMEOUT 300
  NO_PRETTY_VALUES
  PROPERTIES ${wine_fixture})
