# What the build is for, worked out once and read everywhere else.
#   GETSIZE_MACHINE   x86, x64 or arm64 on Windows (lib's and the images'
#                     names: src/windows/image/<machine>.txt); on Linux the
#                     processor's name
#   GETSIZE_GLIBC     a Linux build against glibc (else musl)
#   GETSIZE_FORM_<column>  its line of forms.txt: GETSIZE_FORM_form the
#                     presets' name, and so on
#   GETSIZE_PLATFORM  the release's name for the form (forms.txt's archive)
#   GETSIZE_ARCHIVE   the release archive's name (scripts/archive.sh), and
#                     GETSIZE_ARCHIVE_KIND and _LIST its kind and the file
#                     list in tests/package/ that it must hold
include(${CMAKE_CURRENT_LIST_DIR}/forms.cmake)
if(WIN32)
  set(libc windows)
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL ARM64)
    set(GETSIZE_MACHINE arm64)
    set(machine aarch64)
  elseif(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(GETSIZE_MACHINE x86)
    set(machine x86)
  else()
    set(GETSIZE_MACHINE x64)
    set(machine x86_64)
  endif()
else()
  set(GETSIZE_MACHINE ${CMAKE_SYSTEM_PROCESSOR})
  set(machine ${CMAKE_SYSTEM_PROCESSOR})
  include(CheckSymbolExists)
  check_symbol_exists(__GLIBC__ limits.h GETSIZE_GLIBC)
  if(GETSIZE_GLIBC)
    set(libc glibc)
  else()
    set(libc musl)
  endif()
endif()
getsize_form(GETSIZE_FORM machine ${machine} libc ${libc})
if(NOT GETSIZE_FORM_form)
  # A Linux machine the release has no form for still builds, its archive
  # named as the Linux forms' are, needing its C library alone.
  set(GETSIZE_FORM_archive linux-${machine})
  set(GETSIZE_FORM_needs libc.so.6)
  if(NOT GETSIZE_GLIBC)
    string(APPEND GETSIZE_FORM_archive -musl)
    set(GETSIZE_FORM_needs libc.so)
  endif()
  set(GETSIZE_FORM_kind tar.gz)
endif()
set(GETSIZE_PLATFORM ${GETSIZE_FORM_archive})
set(GETSIZE_ARCHIVE getsize-${PROJECT_VERSION}-${GETSIZE_PLATFORM})
set(GETSIZE_ARCHIVE_KIND ${GETSIZE_FORM_kind})
if(WIN32)
  set(GETSIZE_ARCHIVE_LIST windows.txt)
else()
  set(GETSIZE_ARCHIVE_LIST linux.txt)
endif()

# Each DLL's image, as the link makes it and its test checks it: the file's
# assignments as GETSIZE_IMAGE_<name>.
if(WIN32)
  set(GETSIZE_IMAGE ${PROJECT_SOURCE_DIR}/src/windows/image/${GETSIZE_MACHINE}.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${GETSIZE_IMAGE})
  file(STRINGS ${GETSIZE_IMAGE} assignments REGEX "^[a-z_]+=")
  foreach(assignment IN LISTS assignments)
    string(REGEX MATCH "^([a-z_]+)=\"?([^\"]*)\"?$" matched "${assignment}")
    set(GETSIZE_IMAGE_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  endforeach()
endif()
