# 32-bit x86 Linux with Debian's cross compiler (g++-i686-linux-gnu).
# Programs and tests run natively, on the real x87 and SSE2 units, through the
# loader that the cross C library ships: the host need not have the i386
# loader installed or registered.
include(${CMAKE_CURRENT_LIST_DIR}/debian-linux-cross.cmake)
integrate_debian_linux_cross(i686-linux-gnu i686 g++-i686-linux-gnu)

set(CMAKE_CROSSCOMPILING_EMULATOR
  ${INTEGRATE_SYSROOT}/lib/ld-linux.so.2 --library-path ${INTEGRATE_SYSROOT}/lib)
