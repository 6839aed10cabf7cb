# The one skip with a reason, at configure time and when a test runs.
#   skipped_test(NAME REASON)  a test that cannot run here, which says why
#                              and is counted as skipped
#   may_skip(TEST...)          tests that may find so when they run, and end
#                              through skip.sh beside this file
include_guard(GLOBAL)
function(skipped_test name reason)
  add_test(NAME ${name} COMMAND sh ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/skip.sh
    "${reason}")
  may_skip(${name})
endfunction()
function(may_skip)
  set_tests_properties(${ARGN} PROPERTIES SKIP_RETURN_CODE 77)
endfunction()
