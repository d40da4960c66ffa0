# GoogleTest for the tests: the installed package where find_package finds
# one for the target, otherwise built from the sources that Debian's
# libgtest-dev ships in /usr/src/googletest. A cross build needs the second:
# the installed libraries are the host's. Nothing is downloaded.
find_package(GTest QUIET)
if(GTest_FOUND)
  return()
endif()

set(INTEGRATE_GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH
  "GoogleTest sources to build when no installed GoogleTest fits the target")
if(NOT EXISTS "${INTEGRATE_GOOGLETEST_SOURCES}/CMakeLists.txt")
  message(FATAL_ERROR
    "GoogleTest was not found; the tests need it. Install it: sudo apt-get install libgtest-dev\n"
    "(or configure with -DBUILD_TESTING=OFF to build the program alone)")
endif()

set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
if(CMAKE_VERSION VERSION_GREATER_EQUAL 3.25)
  # SYSTEM: GoogleTest's headers are searched as system headers, whose
  # warnings are not this project's to fix.
  add_subdirectory("${INTEGRATE_GOOGLETEST_SOURCES}" "${PROJECT_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
else()
  add_subdirectory("${INTEGRATE_GOOGLETEST_SOURCES}" "${PROJECT_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
endif()
# GoogleTest's own warnings are not this project's to fix.
set_target_properties(gtest gtest_main PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
