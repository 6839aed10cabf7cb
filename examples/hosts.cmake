# Hosts in other languages, each through that language's own FFI, and the
# one table that every host, C included, is asked: the rows of the table of
# cases (tests/cases/cases.txt) that a command line can carry, in order, so
# that each error row is asked after another error. A host whose toolchain
# is missing is skipped with the reason; scripts/setup.sh installs them all.

include(${PROJECT_SOURCE_DIR}/cmake/host_table.cmake)
if(WIN32)
  host_table_fixture(example_host_table host_table FIXTURES wine)
else()
  host_table_fixture(example_host_table host_table)
endif()
# example(LANGUAGE RUNTIME SKIP_REASON [ENV...] [FIXTURES...] COMMAND...):
# the table asked of one host, loading this suite's library.
function(example language runtime skip)
  host_table(example ${language} ${runtime} "${GETSIZE_FORM_form}" "${skip}"
    ${ARGN})
endfunction()

# missing_reason(VAR FOUND NAME PACKAGE): why a host cannot be built, if
# the FOUND variable says NAME is missing.
function(missing_reason var found name package)
  if(NOT ${found})
    set(${var} "no ${name} (Debian package ${package}; scripts/setup.sh)"
      PARENT_SCOPE)
  endif()
endfunction()

example(c size_host "" COMMAND size_host ${library})

find_program(GO go)
set(go_env sh ${PROJECT_SOURCE_DIR}/scripts/toolchain.sh go
  ${CMAKE_CURRENT_BINARY_DIR})
missing_reason(go_skip GO go golang-go)

if(WIN32)
  # Without cgo, through package syscall, beside the DLL.
  string(REGEX REPLACE "^windows/" "" goarch ${GETSIZE_FORM_go})
  if(NOT GETSIZE_FORM_emulator STREQUAL wine)
    set(go_skip "no Go host for ${GETSIZE_FORM_form} here")
  endif()
  if(NOT go_skip)
    set(go_host ${PROJECT_BINARY_DIR}/src/go_windows_host.exe)
    add_custom_command(OUTPUT ${go_host}
      COMMAND ${go_env} ${CMAKE_COMMAND} -E env GOOS=windows GOARCH=${goarch}
        CGO_ENABLED=0 ${GO} build -o ${go_host}
        ${CMAKE_CURRENT_SOURCE_DIR}/go_windows_host.go
        ${CMAKE_CURRENT_SOURCE_DIR}/go_host_report.go
      DEPENDS go_windows_host.go go_host_report.go VERBATIM)
    add_custom_target(go_windows_host_build ALL DEPENDS ${go_host})
  endif()
  example(go windows "${go_skip}"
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
example(python - "${python_skip}" COMMAND ${Python3_EXECUTABLE}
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
      ${CMAKE_CURRENT_SOURCE_DIR}/go_host_report.go
    DEPENDS go_cgo_host.go go_host_report.go getsize ${PROJECT_SOURCE_DIR}/include/getsize.h
    VERBATIM)
  add_custom_target(go_cgo_host_build ALL DEPENDS go_cgo_host)
endif()
example(go cgo "${go_skip}" ENV LD_LIBRARY_PATH=${library_dir}
  COMMAND ${CMAKE_CURRENT_BINARY_DIR}/go_cgo_host)

find_program(RUSTC rustc)
missing_reason(rust_skip RUSTC rustc rustc)
if(NOT rust_skip)
  add_custom_command(OUTPUT rust_host
    COMMAND sh ${PROJECT_SOURCE_DIR}/scripts/toolchain.sh rustc ${RUSTC}
      --edition 2021 -O -L ${library_dir}
      -C link-arg=-Wl,-rpath,${library_dir}
      -o ${CMAKE_CURRENT_BINARY_DIR}/rust_host
      ${CMAKE_CURRENT_SOURCE_DIR}/rust_host.rs
    DEPENDS rust_host.rs getsize VERBATIM)
  add_custom_target(rust_host_build ALL DEPENDS rust_host)
endif()
example(rust - "${rust_skip}"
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
example(rust cargo "${rust_skip}"
  COMMAND ${CMAKE_CURRENT_BINARY_DIR}/rust_cargo_host)

find_program(JAVAC javac)
find_program(JAVA java)
find_file(JNA_JAR jna.jar PATHS /usr/share/java NO_DEFAULT_PATH)
missing_reason(java_skip JAVAC javac default-jdk-headless)
missing_reason(java_skip JAVA java default-jdk-headless)
missing_reason(java_skip JNA_JAR jna.jar libjna-java)
set(jvm sh ${PROJECT_SOURCE_DIR}/scripts/toolchain.sh jvm)
if(NOT java_skip)
  # javac takes no path it cannot decode: not é in the C locale.
  add_custom_command(OUTPUT java/JnaHost.class
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8
      ${jvm} ${JAVAC} -cp ${JNA_JAR}
      -d ${CMAKE_CURRENT_BINARY_DIR}/java
      ${CMAKE_CURRENT_SOURCE_DIR}/JnaHost.java
    DEPENDS JnaHost.java VERBATIM)
  add_custom_target(jna_host_build ALL DEPENDS java/JnaHost.class)
endif()
example(java jna "${java_skip}" COMMAND ${jvm} ${JAVA}
  -cp ${JNA_JAR}:${CMAKE_CURRENT_BINARY_DIR}/java JnaHost ${library})

find_program(LUAJIT luajit)
missing_reason(luajit_skip LUAJIT luajit luajit)
example(luajit - "${luajit_skip}" COMMAND ${LUAJIT}
  ${CMAKE_CURRENT_SOURCE_DIR}/luajit_host.lua ${library})
# A Lua string holding a NUL, which no command line carries, is refused.
if(NOT luajit_skip)
  add_test(NAME example_luajit_host_nul COMMAND ${LUAJIT} -e
    "arg = {[0] = 'luajit_host.lua', '${library}', 'plain.txt\\0zz'}"
    ${CMAKE_CURRENT_SOURCE_DIR}/luajit_host.lua
    WORKING_DIRECTORY ${table_dir})
  set_tests_properties(example_luajit_host_nul PROPERTIES
    FIXTURES_REQUIRED "${table_fixtures}"
    PASS_REGULAR_EXPRESSION "^\"plain\\.txt\\\\0zz\": holds a NUL\n$")
endif()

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
example(dotnet mono "${mono_skip}" ENV LD_LIBRARY_PATH=${library_dir}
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
example(ruby - "${ruby_skip}" COMMAND ${RUBY}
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
example(node - "${node_skip}" FIXTURES koffi
  ENV NODE_PATH=${koffi_dir}/node_modules
  COMMAND ${NODE} ${CMAKE_CURRENT_SOURCE_DIR}/node_host.js ${library})
