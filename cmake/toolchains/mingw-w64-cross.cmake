# Windows with Debian's MinGW-w64 cross compiler for a target triple, in its
# POSIX-threads flavour, whose C++ library has the std::mutex that GoogleTest
# needs. Programs are linked statically, so that neither wine nor a Windows
# machine needs MinGW's DLLs; tests run under wine, in a wine prefix of the
# build tree's own (wine-run).
#
# Debian's wine command starts wine's 32-bit loader first whenever wine32 is
# installed. On a host that cannot run 32-bit x86 programs (docs/platforms.md,
# Hosts that cannot run 32-bit x86 programs) 64-bit programs run through the
# 64-bit loader itself, and the tests of 32-bit ones are built and reported as
# not run (INTEGRATE_REFUSED_RUNNER, which tests/CMakeLists.txt reads).
include(${CMAKE_CURRENT_LIST_DIR}/require-tool.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/host-runs-x86-32.cmake)

macro(integrate_mingw_w64_cross triple processor package)
  set(CMAKE_SYSTEM_NAME Windows)
  set(CMAKE_SYSTEM_PROCESSOR ${processor})
  set(CMAKE_C_COMPILER ${triple}-gcc-posix)  # GoogleTest's sources enable C too
  set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
  set(CMAKE_RC_COMPILER ${triple}-windres)

  set(CMAKE_FIND_ROOT_PATH /usr/${triple})
  set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
  set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

  set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

  integrate_require_tool(${triple}-g++-posix ${package})
  integrate_require_tool(wine wine)
  set(wine32_loader /usr/lib/wine/wine)
  set(wine64_loader /usr/lib/wine/wine64)
  set(wine wine)
  if("${processor}" STREQUAL "x86_64")
    if(EXISTS ${wine32_loader} AND EXISTS ${wine64_loader})
      integrate_probe_host_x86_32(${wine32_loader} --version)
      if(NOT INTEGRATE_HOST_RUNS_X86_32)
        set(wine ${wine64_loader})
      endif()
    endif()
  else()
    if(NOT EXISTS ${wine32_loader})
      message(FATAL_ERROR "32-bit wine was not found. Install it: "
        "sudo dpkg --add-architecture i386 && sudo apt-get update && sudo apt-get install wine32:i386")
    endif()
    integrate_probe_host_x86_32(${wine32_loader} --version)
    if(NOT INTEGRATE_HOST_RUNS_X86_32)
      set(INTEGRATE_REFUSED_RUNNER ${wine32_loader} --version)
      integrate_say_once(WARNING "The tests of this build are built and reported as not run: this host "
        "cannot run 32-bit x86 programs (docs/platforms.md, Hosts that cannot run 32-bit x86 programs).")
    endif()
  endif()
  integrate_say_once(STATUS "Windows programs run through ${wine}")
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run ${wine} ${CMAKE_BINARY_DIR}/wine-prefix)
endmacro()
