# Where no MinGW-w64 runtime brings KERNEL32's import library (ARM64 here),
# a target links one made by dlltool from a list of the functions it calls:
#   link_def_import_library(TARGET DEF_FILE MACHINE)
# The list may carry x86's stdcall decoration (Name@bytes): kept as the
# symbols' names on i386, where the imported names drop it, and removed for
# every other machine.
function(link_def_import_library target def machine)
  get_filename_component(name ${def} NAME_WE)
  set(lib ${CMAKE_CURRENT_BINARY_DIR}/lib${name}.a)
  if(machine STREQUAL i386)
    set(kill_at -k)
  else()
    file(READ ${def} exports)
    string(REGEX REPLACE "@[0-9]+" "" exports "${exports}")
    set(def ${CMAKE_CURRENT_BINARY_DIR}/${name}.def)
    file(WRITE ${def} "${exports}")
  endif()
  add_custom_command(OUTPUT ${lib}
    COMMAND ${CMAKE_DLLTOOL} -m ${machine} ${kill_at} -d ${def} -l ${lib}
    DEPENDS ${def} VERBATIM)
  add_custom_target(${target}_${name} DEPENDS ${lib})
  add_dependencies(${target} ${target}_${name})
  target_link_libraries(${target} PRIVATE ${lib})
endfunction()
