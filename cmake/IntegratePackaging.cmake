# Installation and packages.
#
#   cmake --install BUILD [--prefix PREFIX]   the program, its manual page,
#                                            README, NEWS and LICENSE;
#                                            tools/uninstall BUILD removes them
#   cpack (through the package presets)      a .deb on Linux, a .zip of the
#                                            MinGW-w64 or MSVC build on Windows
#
# The .deb holds what a plain install does, with Debian's copyright file and
# changelog instead of LICENSE: files that only a Debian package has, and
# that a packager's own debian/ folder would make for itself. The release's
# version and date, in the manual page and the changelog, come from
# project(VERSION) and NEWS (IntegrateRelease.cmake).
include(GNUInstallDirs)
include(IntegrateRelease)

set(INTEGRATE_PACKAGE_MAINTAINER ""
  CACHE STRING "The .deb's maintainer, \"Full Name <address>\": its control file and its changelog's sign-off")
# Left out of the packages while empty: a made-up address is worse than none.
set(INTEGRATE_PACKAGE_SOURCE ""
  CACHE STRING "Where the project's source can be had, named in the packages when set")

# Folders are made rwxr-xr-x whatever the umask of whoever installs or packages.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(WIN32)
  # A zip for Windows: integrate.exe in bin/, and beside it the licence and a
  # short text on how to run it, with Windows line ends.
  install(TARGETS integrate RUNTIME DESTINATION bin)
  # A 32-bit program in SSE2 arithmetic says so: it cannot run on an older
  # processor. Its lines end as the rest's will (CRLF), which a substituted
  # value keeps as it is.
  set(INTEGRATE_README_PROCESSOR "")
  if(INTEGRATE_TARGET_X86_32 AND NOT INTEGRATE_X87_MATH)
    string(JOIN "\r\n" INTEGRATE_README_PROCESSOR ""
      ""
      "This 32-bit program computes in SSE2 arithmetic, so it needs a processor"
      "with SSE2: a Pentium 4, an Athlon 64 or any later one.")
  endif()
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/README.txt NEWLINE_STYLE CRLF @ONLY CONTENT
[[integrate @PROJECT_VERSION@ for Windows

integrate computes the integral of
    0.2 + 25x - 200x^2 + 675x^3 - 900x^4 + 400x^5
from 0 to 0.8 by four methods, and writes each method's results to a text
file.

Unzip, then run bin\integrate.exe; the files appear in the current folder.@INTEGRATE_README_PROCESSOR@

From a command prompt, in the folder that should hold the files, type the
path of bin\integrate.exe. Started with a double click, the program writes
them beside integrate.exe.

It shows a menu. Choose a method by its number, then Enter:

    1   the composite mid-point rule    Result_1.txt
    2   the composite trapezoidal rule  Result_2.txt
    3   the composite Simpson rule      Result_3.txt
    4   Romberg integration             Result_4.txt
    5   quit

Each run of a method writes its file anew.

The licence is in LICENSE.
]])
  install(FILES ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
  set(CPACK_GENERATOR ZIP)
else()
  # Debian's layout, which other Unix systems accept too: a manual page and a
  # changelog compressed with gzip -9n, and the licence as the copyright
  # file in machine-readable form.
  find_program(INTEGRATE_GZIP gzip)
  if(NOT INTEGRATE_GZIP)
    message(FATAL_ERROR "gzip was not found; installing needs it. Install it: sudo apt-get install gzip")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/docs/integrate.1.in ${PROJECT_BINARY_DIR}/integrate.1 @ONLY)
  # The changelog is signed by the maintainer that the control file names.
  configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)
  set(compressed ${PROJECT_BINARY_DIR}/compressed)
  add_custom_command(
    OUTPUT ${compressed}/integrate.1.gz ${compressed}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${compressed}
    COMMAND ${INTEGRATE_GZIP} -9n -c ${PROJECT_BINARY_DIR}/integrate.1 > ${compressed}/integrate.1.gz
    COMMAND ${INTEGRATE_GZIP} -9n -c ${PROJECT_BINARY_DIR}/changelog > ${compressed}/changelog.gz
    DEPENDS ${PROJECT_BINARY_DIR}/integrate.1 ${PROJECT_BINARY_DIR}/changelog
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

  # First, before any folder is made: which ones this install makes.
  set(destinations ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_MANDIR}/man1 ${CMAKE_INSTALL_DOCDIR}/docs)
  install(CODE "set(integrate_destinations \"${destinations}\")
    set(integrate_build_dir \"${PROJECT_BINARY_DIR}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/RecordInstallFolders.cmake\")"
    COMPONENT program)
  install(TARGETS integrate RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
  install(FILES ${compressed}/integrate.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/NEWS
    DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT program)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/convergence.png
    DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs COMPONENT program)  # the README shows it
  # The licence: as LICENSE in a plain install, as the copyright file in the
  # .deb, which also has the Debian changelog. A plain install leaves those
  # two out (they install only by name: --component debian).
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT licence)
  install(FILES ${PROJECT_BINARY_DIR}/copyright ${compressed}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  set(CPACK_COMPONENTS_ALL program debian)
endif()

set(CPACK_PACKAGE_NAME integrate)
set(CPACK_PACKAGE_VENDOR "The integrate developers")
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
set(CPACK_DEBIAN_PACKAGE_NAME integrate)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${INTEGRATE_PACKAGE_MAINTAINER}")
if(INTEGRATE_DEBIAN_ARCHITECTURE)  # a cross build: the target's, not the host's
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${INTEGRATE_DEBIAN_ARCHITECTURE})
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Debian's i386 baseline has no SSE2, which the program computes in unless
# it keeps the x87 (IntegrateArithmeticFlags.cmake): without it the program
# would die at its first sum. Debian's sse2-support package refuses to
# install on such a processor.
if(INTEGRATE_TARGET_X86_32 AND NOT INTEGRATE_X87_MATH)
  set(CPACK_DEBIAN_PACKAGE_PREDEPENDS sse2-support)
endif()
# What cpack checks and adds before it packs (cmake/DebianMaintainer.cmake,
# cmake/DebianDependsFromSymbols.cmake).
set(cpack_project_config "include(\"${PROJECT_SOURCE_DIR}/cmake/DebianMaintainer.cmake\")\n")
if(CMAKE_CROSSCOMPILING AND NOT WIN32)
  # dpkg-shlibdeps reads the host's libraries, not the target's.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
  string(APPEND cpack_project_config "set(integrate_program \"$<TARGET_FILE:integrate>\")
set(integrate_objdump \"${CMAKE_OBJDUMP}\")
include(\"${PROJECT_SOURCE_DIR}/cmake/DebianDependsFromSymbols.cmake\")
")
else()
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Without dpkg-shlibdeps cpack would write a .deb without Depends, saying
  # so only in passing: stop before packing, naming its package.
  string(APPEND cpack_project_config [[
if(CPACK_GENERATOR STREQUAL "DEB")
  cmake_policy(PUSH)
  cmake_policy(SET CMP0109 NEW)  # a file that cannot be executed is no program
  find_program(integrate_shlibdeps dpkg-shlibdeps)
  cmake_policy(POP)
  if(NOT integrate_shlibdeps)
    message(FATAL_ERROR "dpkg-shlibdeps was not found; without it the .deb would not declare the libraries "
      "it needs. Install it: sudo apt-get install dpkg-dev")
  endif()
endif()
]])
endif()
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/cpack-project-config.cmake CONTENT "${cpack_project_config}")
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/cpack-project-config.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackageFolderModes.cmake)
if(INTEGRATE_PACKAGE_SOURCE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${INTEGRATE_PACKAGE_SOURCE}")
endif()

include(CPack)
