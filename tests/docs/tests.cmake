# Every block of code on the pages is a file the tests build and run, or a
# part of one.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND)
  add_test(NAME docs_host_snippets COMMAND ${Python3_EXECUTABLE}
    ${CMAKE_CURRENT_SOURCE_DIR}/docs/check_snippets.py ${PROJECT_SOURCE_DIR}
    README.md docs/hosts.md docs/GetSize.3)
  # What the guide says a new host language touches, against where the
  # languages stand.
  add_test(NAME docs_guide_places COMMAND ${Python3_EXECUTABLE}
    ${CMAKE_CURRENT_SOURCE_DIR}/docs/check_guide_places.py ${PROJECT_SOURCE_DIR})
  set_tests_properties(docs_guide_places PROPERTIES
    PASS_REGULAR_EXPRESSION " 0 failed")
  # The pages' build-and-run commands, as printed, against this build.
  add_test(NAME docs_run_blocks COMMAND ${Python3_EXECUTABLE}
    ${CMAKE_CURRENT_SOURCE_DIR}/docs/run_blocks.py ${PROJECT_SOURCE_DIR}
    ${PROJECT_BINARY_DIR} README.md docs/hosts.md)
else()
  foreach(test docs_host_snippets docs_guide_places docs_run_blocks)
    skipped_test(${test} "no python3 (scripts/setup.sh installs it)")
  endforeach()
endif()
