# skipped_test(NAME REASON): a test that cannot run here, which says why
# and is counted as skipped.
include_guard(GLOBAL)
function(skipped_test name reason)
  add_test(NAME ${name} COMMAND sh -c "echo \"skipped: $1\"; exit 77" sh
    "${reason}")
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
endfunction()
