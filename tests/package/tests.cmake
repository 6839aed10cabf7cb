# What ships, read with tools alone.

if(GETSIZE_INSTALL)
  # The release archive, made as the release makes it, holds exactly the
  # expected files.
  add_test(NAME release_archive COMMAND sh
    ${CMAKE_CURRENT_SOURCE_DIR}/package/check_archive.sh ${PROJECT_BINARY_DIR}
    ${GETSIZE_ARCHIVE} ${GETSIZE_ARCHIVE_KIND}
    ${CMAKE_CURRENT_SOURCE_DIR}/package/${GETSIZE_ARCHIVE_LIST})
endif()

if(NOT WIN32 AND NOT CMAKE_CROSSCOMPILING AND NOT GETSIZE_LIBRARY_ONLY)
  add_test(NAME man_page COMMAND sh
    ${CMAKE_CURRENT_SOURCE_DIR}/package/check_man.sh
    ${PROJECT_SOURCE_DIR}/docs/GetSize.3)
endif()

# The presets and toolchain files, which cannot read forms.txt, against it.
if(NOT WIN32 AND NOT CMAKE_CROSSCOMPILING AND GETSIZE_PYTHON3)
  add_test(NAME forms_presets COMMAND ${GETSIZE_PYTHON3}
    ${CMAKE_CURRENT_SOURCE_DIR}/package/check_forms.py ${PROJECT_SOURCE_DIR})
  set_tests_properties(forms_presets PROPERTIES FAIL_REGULAR_EXPRESSION "FAIL:")
endif()
