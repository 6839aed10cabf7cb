# Install tree (header, library, CMake package, pkg-config file, README,
# licence) and the release archive that CPack makes of it.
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

if(WIN32 AND CMAKE_SYSTEM_PROCESSOR STREQUAL ARM64)
  set(package_platform win-arm64)
elseif(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(package_platform win32)
elseif(WIN32)
  set(package_platform win64)
elseif(GETSIZE_GLIBC)
  set(package_platform linux-${CMAKE_SYSTEM_PROCESSOR})
else()
  set(package_platform linux-${CMAKE_SYSTEM_PROCESSOR}-musl)
endif()
set(CPACK_PACKAGE_NAME getsize)
set(CPACK_PACKAGE_VENDOR "the getsize developers")
set(CPACK_PACKAGE_FILE_NAME getsize-${PROJECT_VERSION}-${package_platform})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR TGZ)
endif()
include(CPack)
