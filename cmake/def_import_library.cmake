# Windows import libraries made from .def export lists by LLVM's dlltool,
# whose members every linker takes (GNU dlltool's lack the mark that lets
# an x86 program with SafeSEH, MSVC's default, link them).
#   def_import_library(TARGET FILE DEF)      TARGET makes FILE, here
#   link_def_import_library(TARGET DEF)      TARGET links one made of DEF
# A list may carry x86's stdcall decoration (Name@bytes): kept as the
# symbols' names on x86, where the imported names drop it, and removed for
# every other machine.
if(NOT WIN32)
  return()
endif()
# llvm-dlltool's names of the machines.
set(dlltool_machine_x86 i386)
set(dlltool_machine_x64 i386:x86-64)
set(dlltool_machine_arm64 arm64)
set(GETSIZE_DLLTOOL_MACHINE ${dlltool_machine_${GETSIZE_MACHINE}})
find_program(GETSIZE_LLVM_DLLTOOL NAMES llvm-dlltool-19 llvm-dlltool REQUIRED)

function(def_import_library target file def)
  if(GETSIZE_MACHINE STREQUAL x86)
    set(kill_at -k)
  else()
    file(READ ${def} exports)
    string(REGEX REPLACE "([A-Za-z0-9_])@[0-9]+" "\\1" exports "${exports}")
    set(def ${CMAKE_CURRENT_BINARY_DIR}/${target}.def)
    file(WRITE ${def} "${exports}")
  endif()
  set(lib ${CMAKE_CURRENT_BINARY_DIR}/${file})
  add_custom_command(OUTPUT ${lib}
    COMMAND ${GETSIZE_LLVM_DLLTOOL} -m ${GETSIZE_DLLTOOL_MACHINE} ${kill_at}
            -d ${def} -l ${lib}
    DEPENDS ${def} VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${lib})
endfunction()

function(link_def_import_library target def)
  get_filename_component(name ${def} NAME_WE)
  def_import_library(${target}_${name} lib${name}.a ${def})
  add_dependencies(${target} ${target}_${name})
  target_link_libraries(${target} PRIVATE
    ${CMAKE_CURRENT_BINARY_DIR}/lib${name}.a)
endfunction()
