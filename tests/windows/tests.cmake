# Every Windows build: one Wine server for the run, the DLL's tables as a
# loader reads them, and the case runner without a C runtime (so that it
# runs where there is none, ARM64 here), whose groups show any difference
# between the DLLs; with an install tree, the same runner built as MSVC
# builds it.

# One persistent Wine server for the whole run, whoever runs CTest.
set(wine_sh ${PROJECT_SOURCE_DIR}/scripts/wine.sh)
if(GETSIZE_MACHINE STREQUAL arm64)
  set(wine_kind arm64)
endif()
add_test(NAME wine_server_start
         COMMAND bash ${wine_sh} start ${CMAKE_BINARY_DIR} ${wine_kind})
add_test(NAME wine_server_stop
         COMMAND bash ${wine_sh} stop ${CMAKE_BINARY_DIR} ${wine_kind})
set_tests_properties(wine_server_start PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(wine_server_stop PROPERTIES FIXTURES_CLEANUP wine)

# What the image file of the DLL's machine says (cmake/target_machine.cmake).
add_test(NAME image_tables COMMAND sh
  ${CMAKE_CURRENT_SOURCE_DIR}/windows/check_image.sh llvm-readobj-19
  $<TARGET_FILE:getsize> ${GETSIZE_IMAGE})

# The case runner (tests/runner/), with no C runtime.
add_executable(case_runner runner/runner.c runner/windows.c
  windows/path_rules.c)
target_include_directories(case_runner PRIVATE ${PROJECT_SOURCE_DIR}/include
  ${cases_dir} common runner windows)
target_compile_options(case_runner PRIVATE -ffreestanding -Wall -Wextra
                       -Werror)
if(GETSIZE_MACHINE STREQUAL x86)
  set(host_entry _host_main)
else()
  set(host_entry host_main)
endif()
target_link_options(case_runner PRIVATE -nostdlib -Wl,--entry,${host_entry}
                    -Wl,--subsystem,console)
if(GETSIZE_LIBRARY_ONLY)
  link_def_import_library(case_runner
    ${CMAKE_CURRENT_SOURCE_DIR}/windows/runner_kernel32.def)
else()
  target_link_libraries(case_runner PRIVATE kernel32)
endif()
set_target_properties(case_runner PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY $<TARGET_FILE_DIR:getsize>)
add_dependencies(case_runner getsize)
add_test(NAME case_runner COMMAND case_runner
         $<TARGET_FILE_NAME:getsize>
         WORKING_DIRECTORY $<TARGET_FILE_DIR:getsize>)
set_tests_properties(case_runner PROPERTIES ${wine_fixture})

if(GETSIZE_INSTALL)
  # The same runner built as an MSVC project builds it, importing GetSize
  # through the install tree's import libraries, and KERNEL32 through one
  # that MSVC-style linkers take.
  def_import_library(msvc_host_kernel32 kernel32.lib
    ${CMAKE_CURRENT_SOURCE_DIR}/windows/runner_kernel32.def)
  set(msvc_target_x86 i686-pc-windows-msvc)
  set(msvc_target_x64 x86_64-pc-windows-msvc)
  set(msvc_target_arm64 aarch64-pc-windows-msvc)
  add_test(NAME msvc_case_runner COMMAND sh
    ${CMAKE_CURRENT_SOURCE_DIR}/windows/msvc_host.sh
    ${msvc_target_${GETSIZE_MACHINE}} ${GETSIZE_MACHINE} ${PROJECT_SOURCE_DIR}
    ${PROJECT_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR}/kernel32.lib
    ${CMAKE_CROSSCOMPILING_EMULATOR})
  set_tests_properties(msvc_case_runner PROPERTIES ${wine_fixture})
endif()
