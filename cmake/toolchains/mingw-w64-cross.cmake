# Windows with Debian's MinGW-w64 cross compiler for a target triple, in its
# POSIX-threads flavour, whose C++ library has the std::mutex that GoogleTest
# needs. Programs are linked statically, so that neither wine nor a Windows
# machine needs MinGW's DLLs; tests run under wine, in a wine prefix of the
# build tree's own (wine-run).
include(${CMAKE_CURRENT_LIST_DIR}/require-tool.cmake)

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
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run ${CMAKE_BINARY_DIR}/wine-prefix)
endmacro()
