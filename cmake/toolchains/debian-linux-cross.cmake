# Linux on another processor, with Debian's cross compiler for the target
# triple in the cache variable INTEGRATE_CROSS_TRIPLE (g++-TRIPLE), its
# sysroot /usr/TRIPLE, where the target's libraries, headers and CMake
# packages are searched (programs are the host's), and a way to run the
# target's programs on this host: user-mode QEMU (qemu-user), or for 32-bit
# x86 the cross C library's own loader, on the host's real x87 and SSE2 units,
# and qemu-i386 on a host that cannot run 32-bit x86 programs
# (docs/platforms.md, Hosts that cannot run 32-bit x86 programs). qemu-i386
# emulates the x87 exactly, so both give the same digits.
#
# Each target is one row: triple, CMAKE_SYSTEM_PROCESSOR, Debian architecture
# (for the .deb), and the program that runs it.
set(integrate_debian_cross_targets
  "aarch64-linux-gnu      aarch64 arm64   qemu-aarch64"
  "arm-linux-gnueabihf    armv7l  armhf   qemu-arm"
  "i686-linux-gnu         i686    i386    loader"
  "powerpc64le-linux-gnu  ppc64le ppc64el qemu-ppc64le"
  "riscv64-linux-gnu      riscv64 riscv64 qemu-riscv64"
  "s390x-linux-gnu        s390x   s390x   qemu-s390x")

set(INTEGRATE_CROSS_TRIPLE "" CACHE STRING "Target triple of the Debian cross compiler")
# try_compile projects read this file again and need the triple too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES INTEGRATE_CROSS_TRIPLE)

include(${CMAKE_CURRENT_LIST_DIR}/require-tool.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/host-runs-x86-32.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../IntegrateTableRow.cmake)

integrate_table_row(integrate_row "${INTEGRATE_CROSS_TRIPLE}" ${integrate_debian_cross_targets})
if(NOT integrate_row)
  string(REGEX REPLACE " +[^;]*" "" known "${integrate_debian_cross_targets}")
  string(REPLACE ";" ", " known "${known}")
  message(FATAL_ERROR "INTEGRATE_CROSS_TRIPLE is '${INTEGRATE_CROSS_TRIPLE}'; set it to one of: ${known}")
endif()
list(GET integrate_row 1 CMAKE_SYSTEM_PROCESSOR)
list(GET integrate_row 2 INTEGRATE_DEBIAN_ARCHITECTURE)
list(GET integrate_row 3 runner)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${INTEGRATE_CROSS_TRIPLE}-gcc)  # GoogleTest's sources enable C too
set(CMAKE_CXX_COMPILER ${INTEGRATE_CROSS_TRIPLE}-g++)
integrate_require_tool(${INTEGRATE_CROSS_TRIPLE}-g++ g++-${INTEGRATE_CROSS_TRIPLE})

set(INTEGRATE_SYSROOT /usr/${INTEGRATE_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH ${INTEGRATE_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(runner STREQUAL "loader")
  # The host need not have the target's loader installed or registered.
  file(GLOB loader ${INTEGRATE_SYSROOT}/lib/ld-linux*.so.*)
  integrate_probe_host_x86_32(${loader} --version)
  if(INTEGRATE_HOST_RUNS_X86_32)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${loader} --library-path ${INTEGRATE_SYSROOT}/lib)
    set(how "the target's loader ${loader}")
  else()
    set(runner qemu-i386)
    set(how qemu-i386)
  endif()
  integrate_say_once(STATUS "32-bit x86 programs run through ${how}"
    " (INTEGRATE_HOST_RUNS_X86_32=${INTEGRATE_HOST_RUNS_X86_32})")
endif()
if(NOT runner STREQUAL "loader")
  integrate_require_tool(${runner} qemu-user)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${runner} -L ${INTEGRATE_SYSROOT})
endif()
