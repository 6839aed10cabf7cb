# A glibc Linux form cross-compiled with Debian's cross compiler, its
# processor and triplet read from forms.txt: the toolchain file that
# includes this names its form (GETSIZE_CROSS_FORM) and its emulator.
include(${CMAKE_CURRENT_LIST_DIR}/forms.cmake)
getsize_form(cross form ${GETSIZE_CROSS_FORM})
if(NOT cross_form)
  message(FATAL_ERROR "forms.txt has no form ${GETSIZE_CROSS_FORM}")
endif()
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${cross_machine})
set(CMAKE_C_COMPILER ${cross_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${cross_triplet}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${cross_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
