# GetSize calls between two markers in a trace: the system call count test
# traces one, the benchmark counts many. (Included by both.)
include_guard(GLOBAL)
add_executable(syscall_probe ${CMAKE_CURRENT_LIST_DIR}/syscall_probe.cpp)
target_link_libraries(syscall_probe PRIVATE ${CMAKE_DL_LIBS})
add_dependencies(syscall_probe getsize)
