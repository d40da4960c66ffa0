# What the Linux cross toolchains share: Debian's cross compiler for a target
# triple, and its sysroot /usr/TRIPLE, where the target's libraries, headers
# and CMake packages are searched (programs are the host's).
include(${CMAKE_CURRENT_LIST_DIR}/require-tool.cmake)

macro(integrate_debian_linux_cross triple processor package)
  set(CMAKE_SYSTEM_NAME Linux)
  set(CMAKE_SYSTEM_PROCESSOR ${processor})
  set(CMAKE_C_COMPILER ${triple}-gcc)  # GoogleTest's sources enable C too
  set(CMAKE_CXX_COMPILER ${triple}-g++)

  set(INTEGRATE_SYSROOT /usr/${triple})
  set(CMAKE_FIND_ROOT_PATH ${INTEGRATE_SYSROOT})
  set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
  set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

  integrate_require_tool(${triple}-g++ ${package})
endmacro()
