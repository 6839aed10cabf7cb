# Hosts and projects built against what is installed or shipped, and the
# library built alone, each with its own compiler.

if(WIN32 AND CPACK_GENERATOR)
  # A MinGW-w64 host built against the unpacked release archive.
  add_test(NAME archive_mingw_consumer COMMAND sh
    ${CMAKE_CURRENT_SOURCE_DIR}/consumer/run_mingw.sh ${PROJECT_BINARY_DIR}
    ${PROJECT_SOURCE_DIR} ${CMAKE_TOOLCHAIN_FILE})
  set_tests_properties(archive_mingw_consumer PROPERTIES ${wine_fixture})
endif()

if(NOT WIN32 AND NOT CMAKE_CROSSCOMPILING)
  # Hosts built against an install tree, with the host's own compiler:
  # find_package and pkg-config.
  if(GETSIZE_INSTALL)
    add_test(NAME install_tree_consumers COMMAND sh
      ${CMAKE_CURRENT_SOURCE_DIR}/consumer/run.sh ${PROJECT_BINARY_DIR}
      ${PROJECT_SOURCE_DIR})
  endif()

  # The library built with a compiler and CMake alone, and vendored by a
  # parent project both ways, none with GoogleTest.
  add_test(NAME library_only COMMAND sh
    ${CMAKE_CURRENT_SOURCE_DIR}/consumer/library_only.sh ${PROJECT_SOURCE_DIR})
  foreach(mode add_subdirectory fetchcontent)
    add_test(NAME subproject_${mode} COMMAND sh
      ${CMAKE_CURRENT_SOURCE_DIR}/consumer/subproject.sh ${mode}
      ${PROJECT_SOURCE_DIR})
  endforeach()
  set_tests_properties(subproject_fetchcontent PROPERTIES SKIP_RETURN_CODE 77)

  # The library alone from a copy at an awkward path, as users check out.
  add_test(NAME odd_checkout COMMAND sh
    ${CMAKE_CURRENT_SOURCE_DIR}/posix/odd_checkout.sh ${PROJECT_SOURCE_DIR}
    $<TARGET_FILE:table_host>)
endif()
