# Whether the tests are built (build_tests). GETSIZE_TESTS=ON asks for them
# outright: what they need must be found, so that no run of the suite can
# silently shrink. AUTO, the default of a top-level build, builds them when
# it is found and says in one line when it is not (BUILD_TESTING=OFF, the
# usual switch, turns it off too). A parent project gets none unless it asks.
if(PROJECT_IS_TOP_LEVEL)
  set(GETSIZE_TESTS AUTO CACHE STRING "Build the tests: AUTO, ON or OFF")
else()
  set(GETSIZE_TESTS OFF CACHE STRING "Build the tests: AUTO, ON or OFF")
endif()
set_property(CACHE GETSIZE_TESTS PROPERTY STRINGS AUTO ON OFF)

if(GETSIZE_TESTS STREQUAL AUTO)
  set(tests_required OFF)
  if(PROJECT_IS_TOP_LEVEL AND BUILD_TESTING)
    set(build_tests ON)
  else()
    set(build_tests OFF)
  endif()
elseif(GETSIZE_TESTS)
  set(tests_required ON)
  set(build_tests ON)
else()
  set(build_tests OFF)
endif()

# A target without a C runtime here tests its library's tables with tools
# alone; the others need GoogleTest, which a cross build makes from source.
set(googletest_source /usr/src/googletest)
if(build_tests AND NOT GETSIZE_LIBRARY_ONLY)
  if(CMAKE_CROSSCOMPILING)
    if(NOT EXISTS ${googletest_source}/CMakeLists.txt)
      set(missing "GoogleTest's source (${googletest_source})")
    endif()
  elseif(tests_required)
    find_package(GTest REQUIRED)
  else()
    find_package(GTest QUIET)
    if(NOT GTest_FOUND)
      set(missing GoogleTest)
    endif()
  endif()
  if(missing AND tests_required)
    message(FATAL_ERROR "${missing} not found; GETSIZE_TESTS=ON needs it")
  elseif(missing)
    message(STATUS "${missing} not found: building without the tests")
    set(build_tests OFF)
  endif()
endif()
