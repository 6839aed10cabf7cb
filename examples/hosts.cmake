# Hosts in other languages, each through that language's own FFI, and the
# one table that every host, C included, is asked: the rows of the table of
# cases (tests/cases/cases.txt) that a command line can carry, in order, so
# that each error row is asked after another error. A host whose toolchain
# is missing is skipped with the reason; scripts/setup.sh installs them all.

include(${PROJECT_SOURCE_DIR}/cmake/skipped_test.cmake)
set(table_dir ${CMAKE_CURRENT_BINARY_DIR}/table)
set(cases_cmake ${PROJECT_SOURCE_DIR}/tests/cases/cases.cmake)
add_test(NAME example_host_table COMMAND ${CMAKE_COMMAND} -DDIR=${table_dir}
  -P ${cases_cmake})
set_tests_properties(example_host_table PROPERTIES FIXTURES_SETUP host_table)
set(table_fixtures host_table)
include(${cases_cmake})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/tests/cases/cases.txt)
if(WIN32)
  list(APPEND table_fixtures wine)
  # Under code page 1252 the Japanese name cannot be passed: refused, not
  # turned into ???.txt, a pattern that would find xyz.txt.
  set(table_platform windows)
else()
  set(table_platform linux)
endif()
cases_host_table(${table_platform} table_paths table_answers)

# table_test(NAME SKIP_REASON [ENV VAR=VALUE...] [FIXTURES NAME...]
# COMMAND ...): the table asked of one host, in a UTF-8 locale, so that
# every runtime reads the command line alike; or a skip that says why.
function(table_test name skip)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "ENV;FIXTURES;COMMAND")
  set(test example_${name}_table)
  list(PREPEND arg_ENV LC_ALL=C.UTF-8)
  if(skip)
    skipped_test(${test} "${skip}")
    return()
  endif()
  add_test(NAME ${test} COMMAND ${arg_COMMAND} ${table_paths}
    WORKING_DIRECTORY ${table_dir})
  set_tests_properties(${test} PROPERTIES
    FIXTURES_REQUIRED "${table_fixtures};${arg_FIXTURES}"
    ENVIRONMENT "${arg_ENV}"
    PASS_REGULAR_EXPRESSION "${table_answers}")
endfunction()

# missing_reason(VAR FOUND NAME PACKAGE): why a host cannot be built, if
# the FOUND variable says NAME is missing.
function(missing_reason var found name package)
  if(NOT ${found})
    set(${var} "no ${name} (Debian package ${package}; scripts/setup.sh)"
      PARENT_SCOPE)
  endif()
endfunction()

table_test(size_host "" COMMAND size_host ${library})

find_program(GO go)
set(go_env sh ${PROJECT_SOURCE_DIR}/scripts/toolchain.sh go
  ${CMAKE_CURRENT_BINARY_DIR})
missing_reason(go_skip GO go golang-go)

if(WIN32)
  # Without cgo, through package syscall, beside the DLL.
  set(goarch_x64 amd64)
  set(goarch_x86 386)
  set(goarch ${goarch_${GETSIZE_MACHINE}})
  if(NOT goarch)
    set(go_skip "no Go host for ${GETSIZE_MACHINE} here")
  endif()
  if(NOT go_skip)
    set(go_host ${PROJECT_BINARY_DIR}/src/go_windows_host.exe)
    add_custom_command(OUTPUT ${go_host}
      COMMAND ${go_env} ${CMAKE_COMMAND} -E env GOOS=windows GOARCH=${goarch}
        CGO_ENABLED=0 ${GO} build -o ${go_host}
        ${CMAKE_CURRENT_SOURCE_DIR}/go_windows_host.go
      DEPENDS go_windows_host.go VERBATIM)
    add_custom_target(go_windows_host_build ALL DEPENDS ${go_host})
  endif()
  table_test(go_windows_host "${go_skip}"
    COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} ${go_host})
  return()
endif()

# The rest load a native library of this machine: not under a sanitizer
# (whose runtime must come first) nor for another machine.
if(GETSIZE_SANITIZE OR CMAKE_CROSSCOMPILING)
  return()
endif()

set(library_dir $<TARGET_FILE_DIR:getsize>)

find_package(Python3 COMPONENTS Interpreter)
missing_reason(python_skip Python3_EXECUTABLE python3 python3)
table_test(python_host "${python_skip}" COMMAND ${Python3_EXECUTABLE}
  ${CMAKE_CURRENT_SOURCE_DIR}/python_host.py ${library})

# The header and library by the compiler's own search paths, and the
# library at run time by LD_LIBRARY_PATH: cgo's flags are split at spaces,
# which a checkout's path may hold.
if(NOT go_skip)
  add_custom_command(OUTPUT go_cgo_host
    COMMAND ${go_env} ${CMAKE_COMMAND} -E env CGO_ENABLED=1
      CC=${CMAKE_C_COMPILER} CPATH=${PROJECT_SOURCE_DIR}/include
      LIBRARY_PATH=${library_dir}
      ${GO} build -o ${CMAKE_CURRENT_BINARY_DIR}/go_cgo_host
      ${CMAKE_CURRENT_SOURCE_DIR}/go_cgo_host.go
    DEPENDS go_cgo_host.go getsize ${PROJECT_SOURCE_DIR}/include/getsize.h
    VERBATIM)
  add_custom_target(go_cgo_host_build ALL DEPENDS go_cgo_host)
endif()
table_test(go_cgo_host "${go_skip}" ENV LD_LIBRARY_PATH=${library_dir}
  COMMAND ${CMAKE_CURRENT_BINARY_DIR}/go_cgo_host)

find_program(RUSTC rustc)
missing_reason(rust_skip RUSTC rustc rustc)
if(NOT rust_skip)
  add_custom_command(OUTPUT rust_host
    COMMAND ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS --unset=MFLAGS ${RUSTC} --edition 2021 -O -L ${library_dir}
      -C link-arg=-Wl,-rpath,${library_dir}
      -o ${CMAKE_CURRENT_BINARY_DIR}/rust_host
      ${CMAKE_CURRENT_SOURCE_DIR}/rust_host.rs
    DEPENDS rust_host.rs getsize VERBATIM)
  add_custom_target(rust_host_build ALL DEPENDS rust_host)
endif()
table_test(rust_host "${rust_skip}"
  COMMAND ${CMAKE_CURRENT_BINARY_DIR}/rust_host)

# The same host as cargo builds it with the hosts page's build.rs, found
# when it runs by the rpath that script gives.
if(NOT rust_skip)
  add_custom_command(OUTPUT rust_cargo_host
    COMMAND sh ${PROJECT_SOURCE_DIR}/tests/docs/build_rs.sh ${RUSTC}
      ${CMAKE_CURRENT_SOURCE_DIR}/rust_build.rs
      ${CMAKE_CURRENT_SOURCE_DIR}/rust_host.rs ${library_dir}
      ${CMAKE_CURRENT_BINARY_DIR}/rust_cargo_host
    DEPENDS rust_build.rs rust_host.rs getsize
      ${PROJECT_SOURCE_DIR}/tests/docs/build_rs.sh VERBATIM)
  add_custom_target(rust_cargo_host_build ALL DEPENDS rust_cargo_host)
endif()
table_test(rust_cargo_host "${rust_skip}"
  COMMAND ${CMAKE_CURRENT_BINARY_DIR}/rust_cargo_host)

find_program(JAVAC javac)
find_program(JAVA java)
find_file(JNA_JAR jna.jar PATHS /usr/share/java NO_DEFAULT_PATH)
missing_reason(java_skip JAVAC javac default-jdk-headless)
missing_reason(java_skip JAVA java default-jdk-headless)
missing_reason(java_skip JNA_JAR jna.jar libjna-java)
# Without UsePerfData a JVM leaves /tmp/hsperfdata_USER behind, whatever
# TMPDIR says.
if(NOT java_skip)
  # javac takes no path it cannot decode: not é in the C locale.
  add_custom_command(OUTPUT java/JnaHost.class
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8
      ${JAVAC} -J-XX:-UsePerfData -cp ${JNA_JAR}
      -d ${CMAKE_CURRENT_BINARY_DIR}/java
      ${CMAKE_CURRENT_SOURCE_DIR}/JnaHost.java
    DEPENDS JnaHost.java VERBATIM)
  add_custom_target(jna_host_build ALL DEPENDS java/JnaHost.class)
endif()
table_test(jna_host "${java_skip}" COMMAND ${JAVA} -XX:-UsePerfData
  -cp ${JNA_JAR}:${CMAKE_CURRENT_BINARY_DIR}/java JnaHost ${library})

find_program(LUAJIT luajit)
missing_reason(luajit_skip LUAJIT luajit luajit)
table_test(luajit_host "${luajit_skip}" COMMAND ${LUAJIT}
  ${CMAKE_CURRENT_SOURCE_DIR}/luajit_host.lua ${library})

find_program(MCS mcs)
find_program(MONO mono)
missing_reason(mono_skip MCS mcs mono-mcs)
missing_reason(mono_skip MONO mono mono-runtime)
if(NOT mono_skip)
  add_custom_command(OUTPUT dotnet_host.exe
    COMMAND ${MCS} -out:${CMAKE_CURRENT_BINARY_DIR}/dotnet_host.exe
      ${CMAKE_CURRENT_SOURCE_DIR}/dotnet_host.cs
    DEPENDS dotnet_host.cs VERBATIM)
  add_custom_target(dotnet_host_build ALL DEPENDS dotnet_host.exe)
endif()
# Found by the file name it imports, as an installed one would be.
table_test(dotnet_host "${mono_skip}" ENV LD_LIBRARY_PATH=${library_dir}
  COMMAND ${MONO} ${CMAKE_CURRENT_BINARY_DIR}/dotnet_host.exe)

# Ruby's host takes Debian's ffi gem (ruby-ffi).
find_program(RUBY ruby)
missing_reason(ruby_skip RUBY ruby ruby)
if(NOT ruby_skip)
  execute_process(COMMAND ${RUBY} -e "require 'ffi'" RESULT_VARIABLE no_ffi
    OUTPUT_QUIET ERROR_QUIET)
  if(no_ffi)
    set(ruby_skip "no ffi gem (Debian package ruby-ffi; scripts/setup.sh)")
  endif()
endif()
table_test(ruby_host "${ruby_skip}" COMMAND ${RUBY}
  ${CMAKE_CURRENT_SOURCE_DIR}/ruby_host.rb ${library})

# Node's host takes koffi from the npm cache that scripts/setup.sh fills.
find_program(NODE node)
find_program(NPM npm)
missing_reason(node_skip NODE node nodejs)
missing_reason(node_skip NPM npm npm)
execute_process(COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/npm-cache.sh root
  OUTPUT_VARIABLE npm_cache OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/npm-cache.sh ready
  RESULT_VARIABLE npm_cache_missing)
if(NOT node_skip AND npm_cache_missing)
  set(node_skip "no koffi in the npm cache (scripts/npm-cache.sh install)")
endif()
set(koffi_dir ${CMAKE_CURRENT_BINARY_DIR}/koffi)
if(NOT node_skip)
  add_test(NAME example_koffi COMMAND sh
    ${PROJECT_SOURCE_DIR}/tests/docs/koffi.sh ${koffi_dir})
  set_tests_properties(example_koffi PROPERTIES FIXTURES_SETUP koffi)
endif()
table_test(node_host "${node_skip}" FIXTURES koffi
  ENV NODE_PATH=${koffi_dir}/node_modules
  COMMAND ${NODE} ${CMAKE_CURRENT_SOURCE_DIR}/node_host.js ${library})
