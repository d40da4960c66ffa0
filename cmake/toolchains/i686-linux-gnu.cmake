# 32-bit x86 Linux with Debian's cross compiler (g++-i686-linux-gnu).
# Programs and tests run natively, on the real x87 and SSE2 units, through the
# loader that the cross C library ships: the host need not have the i386
# loader installed or registered.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)      # GoogleTest's sources enable C too
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)

set(INTEGRATE_SYSROOT /usr/i686-linux-gnu)
set(CMAKE_FIND_ROOT_PATH ${INTEGRATE_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

include(${CMAKE_CURRENT_LIST_DIR}/require-tool.cmake)
integrate_require_tool(i686-linux-gnu-g++ g++-i686-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR
  ${INTEGRATE_SYSROOT}/lib/ld-linux.so.2 --library-path ${INTEGRATE_SYSROOT}/lib)
