# Installation and packages.
#
#   cmake --install BUILD --prefix PREFIX   the program, its manual page and
#                                           its documentation under PREFIX
#   cpack (through the package presets)     a .deb on Linux, a .zip of the
#                                           MinGW-w64 or MSVC build on Windows
include(GNUInstallDirs)

set(INTEGRATE_PACKAGE_MAINTAINER "The integrate developers <integrate@example.org>"
  CACHE STRING "Maintainer named in the packages: the control file and the changelog's sign-off")
# Left out of the packages while empty: a made-up address is worse than none.
set(INTEGRATE_PACKAGE_SOURCE ""
  CACHE STRING "Where the project's source can be had, named in the packages when set")

# Folders are made rwxr-xr-x whatever the umask of whoever installs or packages.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS integrate RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(WIN32)
  # A zip for Windows: integrate.exe in bin/, README and LICENSE beside it.
  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/convergence.png DESTINATION docs)  # the README shows it
  set(CPACK_GENERATOR ZIP)
else()
  # Debian's layout, which other Unix systems accept too: a manual page and a
  # changelog compressed with gzip -9n, and the licence as the copyright
  # file in machine-readable form.
  find_program(INTEGRATE_GZIP gzip)
  if(NOT INTEGRATE_GZIP)
    message(FATAL_ERROR "gzip was not found; installing needs it. Install it: sudo apt-get install gzip")
  endif()
  # The changelog is signed by the maintainer that the control file names.
  configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)
  set(compressed ${PROJECT_BINARY_DIR}/compressed)
  add_custom_command(
    OUTPUT ${compressed}/integrate.1.gz ${compressed}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${compressed}
    COMMAND ${INTEGRATE_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/docs/integrate.1 > ${compressed}/integrate.1.gz
    COMMAND ${INTEGRATE_GZIP} -9n -c ${PROJECT_BINARY_DIR}/changelog > ${compressed}/changelog.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/integrate.1 ${PROJECT_BINARY_DIR}/changelog
    COMMENT "Compressing the manual page and the changelog")
  add_custom_target(compressed_documentation ALL
    DEPENDS ${compressed}/integrate.1.gz ${compressed}/changelog.gz)

  file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
  # In a copyright file a licence's text is indented, and an empty line is " .".
  string(REGEX REPLACE "\n$" "" license "${license}")
  string(REPLACE "\n\n" "\n.\n" license "${license}")
  string(REPLACE "\n" "\n " INTEGRATE_LICENSE_TEXT " ${license}")
  if(INTEGRATE_PACKAGE_SOURCE)
    set(INTEGRATE_SOURCE_FIELD "\nSource: ${INTEGRATE_PACKAGE_SOURCE}")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in ${PROJECT_BINARY_DIR}/copyright @ONLY)

  install(FILES ${compressed}/integrate.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_BINARY_DIR}/copyright ${compressed}/changelog.gz ${PROJECT_SOURCE_DIR}/README.md
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/docs/convergence.png DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)  # the README shows it
  set(CPACK_GENERATOR DEB)
endif()

set(CPACK_PACKAGE_NAME integrate)
set(CPACK_PACKAGE_VENDOR "The integrate developers")
set(CPACK_PACKAGE_CONTACT "${INTEGRATE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "compare four quadrature methods on one fixed integral")
# The long description, in lines short enough for Debian's control file.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "integrate is an interactive console program that computes the integral"
  "of a fixed fifth-degree polynomial over [0, 0.8] by the composite"
  "mid-point, trapezoidal and Simpson rules and by Romberg integration."
  "Each method writes its results to its own text file: convergence tables"
  "for the composite rules and the Romberg triangle, with errors against a"
  "reference value. It is meant for studying and comparing quadrature"
  "methods: every digit is the one the method produces in IEEE double"
  "arithmetic.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
if(INTEGRATE_DEBIAN_ARCHITECTURE)  # a cross build: the target's, not the host's
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${INTEGRATE_DEBIAN_ARCHITECTURE})
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(CMAKE_CROSSCOMPILING AND NOT WIN32)
  # dpkg-shlibdeps reads the host's libraries, not the target's.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/cpack-debian-depends.cmake CONTENT
    "set(integrate_program \"$<TARGET_FILE:integrate>\")
set(integrate_objdump \"${CMAKE_OBJDUMP}\")
include(\"${PROJECT_SOURCE_DIR}/cmake/DebianDependsFromSymbols.cmake\")
")
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/cpack-debian-depends.cmake)
else()
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
if(INTEGRATE_PACKAGE_SOURCE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${INTEGRATE_PACKAGE_SOURCE}")
endif()

include(CPack)
