# 64-bit ARM Linux with Debian's cross compiler (g++-aarch64-linux-gnu).
# Programs and tests run under user-mode QEMU (qemu-user), which finds the
# target's loader and libraries in the cross sysroot.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)   # GoogleTest's sources enable C too
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(INTEGRATE_SYSROOT /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH ${INTEGRATE_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

include(${CMAKE_CURRENT_LIST_DIR}/require-tool.cmake)
integrate_require_tool(aarch64-linux-gnu-g++ g++-aarch64-linux-gnu)
integrate_require_tool(qemu-aarch64 qemu-user)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${INTEGRATE_SYSROOT})
