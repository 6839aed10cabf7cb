# Each way a test skips for a missing tool, taken once with the tool
# hidden (paths.txt): the example hosts', the C hosts' own checks' and the
# packages' tests'.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND)
  add_test(NAME skip_paths COMMAND ${Python3_EXECUTABLE}
    ${CMAKE_CURRENT_LIST_DIR}/skip_paths.py ${PROJECT_SOURCE_DIR}
    ${PROJECT_BINARY_DIR})
  # It runs the lying file system's start in the suite's own folder, so
  # only once that mount is down.
  set_tests_properties(skip_paths PROPERTIES
    PASS_REGULAR_EXPRESSION "skip paths: [0-9]+ asked, 0 failed"
    DEPENDS lying_fs_stop)
else()
  skipped_test(skip_paths "no python3 (scripts/setup.sh installs it)")
endif()
