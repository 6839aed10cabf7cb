# What ships, read with tools alone.

if(CPACK_GENERATOR)
  # The release archive holds exactly the expected files.
  if(WIN32)
    set(archive_list windows.txt)
  else()
    set(archive_list linux.txt)
  endif()
  add_test(NAME release_archive COMMAND sh
    ${CMAKE_CURRENT_SOURCE_DIR}/package/check_archive.sh ${CMAKE_CPACK_COMMAND}
    ${PROJECT_BINARY_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/package/${archive_list})
endif()

if(NOT WIN32 AND NOT CMAKE_CROSSCOMPILING AND NOT GETSIZE_LIBRARY_ONLY)
  add_test(NAME man_page COMMAND sh
    ${CMAKE_CURRENT_SOURCE_DIR}/package/check_man.sh
    ${PROJECT_SOURCE_DIR}/docs/GetSize.3)
endif()
