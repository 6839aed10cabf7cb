# The install tree: header, library, CMake package, pkg-config file, README,
# licence and manual page.
install(TARGETS getsize EXPORT getsizeTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES include/getsize.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
if(WIN32)
  # The MSVC-style import library that src/ makes, and its export list.
  install(FILES ${PROJECT_BINARY_DIR}/src/getsize.lib
          src/windows/getsize.def
          DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()

include(CMakePackageConfigHelpers)

set(config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/getsize)
install(EXPORT getsizeTargets NAMESPACE getsize:: DESTINATION ${config_dir})
configure_package_config_file(cmake/getsizeConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/getsizeConfig.cmake
  INSTALL_DESTINATION ${config_dir})
write_basic_package_version_file(
  ${CMAKE_CURRENT_BINARY_DIR}/getsizeConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/getsizeConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/getsizeConfigVersion.cmake
        DESTINATION ${config_dir})

# Relocatable by default: the prefix is found from where the file lies, so
# the same file serves an install tree and an unpacked archive. A system
# package names its prefix outright.
option(GETSIZE_PC_RELOCATABLE "Find the pkg-config prefix from the file's place" ON)
if(GETSIZE_PC_RELOCATABLE)
  file(RELATIVE_PATH pc_up /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
  string(REGEX REPLACE "/$" "" pc_up "${pc_up}")
  set(pc_prefix "\${pcfiledir}/${pc_up}")
else()
  set(pc_prefix ${CMAKE_INSTALL_PREFIX})
endif()
configure_file(cmake/getsize.pc.in ${CMAKE_CURRENT_BINARY_DIR}/getsize.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/getsize.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES docs/GetSize.3 DESTINATION ${CMAKE_INSTALL_MANDIR}/man3)
