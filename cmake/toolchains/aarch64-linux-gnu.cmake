# 64-bit ARM Linux with Debian's cross compiler (g++-aarch64-linux-gnu).
# Programs and tests run under user-mode QEMU (qemu-user), which finds the
# target's loader and libraries in the cross sysroot.
include(${CMAKE_CURRENT_LIST_DIR}/debian-linux-cross.cmake)
integrate_debian_linux_cross(aarch64-linux-gnu aarch64 g++-aarch64-linux-gnu)

integrate_require_tool(qemu-aarch64 qemu-user)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${INTEGRATE_SYSROOT})
