# 32-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-i686), under 32-bit
# wine (wine32, with Debian's i386 architecture added).
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-cross.cmake)
integrate_mingw_w64_cross(i686-w64-mingw32 i686 g++-mingw-w64-i686)
