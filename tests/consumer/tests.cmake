# Hosts and projects built against what is installed or shipped, and the
# library built alone, each with its own compiler.

if(WIN32 AND GETSIZE_INSTALL)
  # A MinGW-w64 host built against the unpacked release archive.
  add_test(NAME archive_mingw_consumer COMMAND sh
    ${CMAKE_CURRENT_SOURCE_DIR}/consumer/run_mingw.sh ${PROJECT_BINARY_DIR}
    ${PROJECT_SOURCE_DIR} ${CMAKE_TOOLCHAIN_FILE} ${GETSIZE_ARCHIVE})
  set_tests_properties(archive_mingw_consumer PROPERTIES ${wine_fixture})
endif()

if(NOT WIN32 AND NOT CMAKE_CROSSCOMPILING)
  # The library built alone, with the host's own compiler, from an awkward
  # path as users check out, and hosts built against its install tree:
  # find_package and pkg-config.
  add_test(NAME library_only COMMAND sh
    ${CMAKE_CURRENT_SOURCE_DIR}/consumer/library_only.sh ${PROJECT_SOURCE_DIR}
    $<TARGET_FILE:case_runner>)
  # Vendored by a parent project both ways, without GoogleTest.
  foreach(mode add_subdirectory fetchcontent)
    add_test(NAME subproject_${mode} COMMAND sh
      ${CMAKE_CURRENT_SOURCE_DIR}/consumer/subproject.sh ${mode}
      ${PROJECT_SOURCE_DIR})
  endforeach()
  may_skip(subproject_fetchcontent)
endif()
