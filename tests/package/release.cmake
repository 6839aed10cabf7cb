# The release of the last commit, made twice from clones at different paths
# and compared byte for byte (its first run's files kept), then checked as
# it ships: each check a test with a label of its own, to pick (-L, -R) or
# repeat.
# The release and every package's install in folders whose names hold a
# space and a non-ASCII letter, as users' folders do.
set(release_dist "${PROJECT_BINARY_DIR}/dist é")
set(release_logs ${PROJECT_BINARY_DIR}/deb-logs)
file(MAKE_DIRECTORY ${release_logs})
add_test(NAME release_reproducible COMMAND ${CMAKE_COMMAND} -E env
  GETSIZE_DEB_LOGS=${release_logs} sh ${CMAKE_CURRENT_LIST_DIR}/reproducible.sh
  ${PROJECT_SOURCE_DIR} ${release_dist})
# Six forms and two packages, twice.
set_tests_properties(release_reproducible PROPERTIES LABELS reproducible
  FIXTURES_SETUP release TIMEOUT 3600)

# checksec on every shipped .so, blhc on the package build logs.
add_test(NAME release_hardening COMMAND sh
  ${CMAKE_CURRENT_LIST_DIR}/hardening.sh ${release_dist} ${release_logs})
set_tests_properties(release_hardening PROPERTIES LABELS hardening)
# The glibc libraries' tables under Debian 11's glibc 2.31.
add_test(NAME release_old_glibc COMMAND sh
  ${CMAKE_CURRENT_LIST_DIR}/old_glibc.sh ${release_dist})
set_tests_properties(release_old_glibc PROPERTIES LABELS old-glibc)
# Nothing for lintian to say of any package.
add_test(NAME release_lintian COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/lintian.sh
  ${release_dist})
set_tests_properties(release_lintian PROPERTIES LABELS lintian)
# The packages of both architectures installed, used and purged.
add_test(NAME release_packages COMMAND sh
  ${CMAKE_CURRENT_LIST_DIR}/deb_consumers.sh ${release_dist} ${PROJECT_SOURCE_DIR})
set_tests_properties(release_packages PROPERTIES LABELS package)
set_tests_properties(release_hardening release_old_glibc release_lintian
  release_packages PROPERTIES FIXTURES_REQUIRED release)

# Each language's package, installed offline and asked the host table.
set(GETSIZE_DIST ${release_dist})
set(GETSIZE_BINDINGS_FIXTURE release)
add_subdirectory(${PROJECT_SOURCE_DIR}/tests/bindings
  "${PROJECT_BINARY_DIR}/bindings é")
