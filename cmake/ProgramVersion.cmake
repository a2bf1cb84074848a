# The version the programs, their manual pages and the Debian package carry. A release
# (-DQUENTA_RELEASE=ON) is the project's version alone (4.0); any other build of a git
# checkout is that version and its commit, which grows with every commit, so that a package
# built later installs over an earlier one: 4.0+git20261213093000.1a2b3c4 (the commit's time in
# UTC, then its short hash).
option(QUENTA_RELEASE "Build a release: the version is the project's alone" OFF)
set(QUENTA_VERSION ${PROJECT_VERSION})
find_package(Git QUIET)
if(NOT QUENTA_RELEASE AND GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env TZ=UTC
            ${GIT_EXECUTABLE} log -1 --format=%cd.%h --date=format-local:%Y%m%d%H%M%S
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(NOT failed AND commit MATCHES "^[0-9]+\\.[0-9a-f]+$")
    set(QUENTA_VERSION "${PROJECT_VERSION}+git${commit}")
  endif()
  # A new commit configures the build again, and with it the version.
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --absolute-git-dir
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE gitDir OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(gitDir AND EXISTS ${gitDir}/logs/HEAD)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${gitDir}/logs/HEAD)
  endif()
endif()
message(STATUS "Quenta Pro version: ${QUENTA_VERSION}")
