# The table of cases' rows that a command line can carry
# (tests/cases/cases.txt), in order, asked of host programs: the one test
# function of the example hosts and the language packages, one call a host.
#   host_table_fixture(NAME FIXTURE [FIXTURES NAME...])
#       the test NAME, which makes the table's folder (the fixture FIXTURE)
#       in this binary folder's table/, and the fixtures every row needs
#   host_table(PREFIX LANGUAGE RUNTIME FORM SKIP_REASON
#              [ASKS table|sizes|kinds|same|use ANSWER]
#              [ENV VAR=VALUE...] [FIXTURES NAME...] COMMAND...)
#       the test PREFIX_LANGUAGE[_RUNTIME]_ASKS (RUNTIME - for the
#       language's own; kinds: _path_kinds), run in the table's folder in a UTF-8 locale, so
#       that every runtime reads the command line alike; or, where
#       SKIP_REASON is not empty, a skip that says why. FORM is the form of
#       forms.txt whose library the host loads (empty: this Linux machine's),
#       whose C library says which platform's answers it gives. ASKS:
#         table  (the default) the rows, each printed with its answer
#         sizes  the rows with a size in bytes and a plain ASCII path: for
#                hosts that print no reason
#         kinds  the host's own check of the kinds of path
#         same   two hosts' answers to the rows compared
#                (tests/bindings/same_answers.sh)
#         use ANSWER  the hosts page's use, which prints ANSWER alone
include(${CMAKE_CURRENT_LIST_DIR}/forms.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/skipped_test.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../tests/cases/cases.cmake)

function(host_table_fixture name fixture)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "FIXTURES")
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/table)
  set(cases ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../tests/cases)
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -DDIR=${dir}
    -P ${cases}/cases.cmake)
  set_tests_properties(${name} PROPERTIES FIXTURES_SETUP ${fixture})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${cases}/cases.txt)
  set(host_table_dir ${dir} PARENT_SCOPE)
  set(host_table_fixtures ${fixture} ${arg_FIXTURES} PARENT_SCOPE)
  # Under code page 1252 the Japanese name cannot be passed: refused, not
  # turned into ???.txt, a pattern that would find xyz.txt.
  foreach(platform linux windows)
    cases_host_table(${platform} paths answers)
    set(host_table_${platform}_table_paths "${paths}" PARENT_SCOPE)
    set(host_table_${platform}_table_answers "${answers}" PARENT_SCOPE)
    cases_host_table(${platform} paths answers SIZES)
    set(host_table_${platform}_sizes_paths "${paths}" PARENT_SCOPE)
    set(host_table_${platform}_sizes_answers "${answers}" PARENT_SCOPE)
  endforeach()
endfunction()

function(host_table prefix language runtime form skip)
  cmake_parse_arguments(PARSE_ARGV 5 arg "" "" "ASKS;ENV;FIXTURES;COMMAND")
  if(NOT DEFINED host_table_dir)
    message(FATAL_ERROR "host_table: no host_table_fixture() here")
  endif()
  set(platform linux)
  if(form)
    getsize_form(row form ${form})
    if(NOT row_form)
      message(FATAL_ERROR "host_table: forms.txt has no form ${form}")
    endif()
    if(row_libc STREQUAL "windows")
      set(platform windows)
    endif()
  endif()
  set(name ${prefix}_${language})
  if(NOT runtime STREQUAL "-")
    string(APPEND name _${runtime})
  endif()
  list(POP_FRONT arg_ASKS asks answer)
  if(NOT asks)
    set(asks table)
  endif()
  set(words "")
  set(fail "")
  if(asks STREQUAL "table" OR asks STREQUAL "sizes")
    set(words ${host_table_${platform}_${asks}_paths})
    set(pass "${host_table_${platform}_${asks}_answers}")
    string(APPEND name _${asks})
  elseif(asks STREQUAL "kinds")
    set(pass "path kinds: 0 failed")
    set(fail "FAIL:")
    string(APPEND name _path_kinds)
  elseif(asks STREQUAL "same")
    set(words ${host_table_${platform}_table_paths})
    set(pass "same answers on")
    set(fail "FAIL:")
    string(APPEND name _same)
  elseif(asks STREQUAL "use" AND NOT answer STREQUAL "")
    set(pass "^${answer}\n$")
    string(APPEND name _use)
  else()
    message(FATAL_ERROR "host_table: ${name} asks ${arg_ASKS}")
  endif()
  if(NOT skip STREQUAL "")
    skipped_test(${name} "${skip}")
    return()
  endif()
  add_test(NAME ${name} COMMAND ${arg_COMMAND} ${words}
    WORKING_DIRECTORY ${host_table_dir})
  set_tests_properties(${name} PROPERTIES
    FIXTURES_REQUIRED "${host_table_fixtures};${arg_FIXTURES}"
    ENVIRONMENT "LC_ALL=C.UTF-8;${arg_ENV}"
    PASS_REGULAR_EXPRESSION "${pass}")
  if(fail)
    set_tests_properties(${name} PROPERTIES FAIL_REGULAR_EXPRESSION "${fail}")
  endif()
endfunction()
