# 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64), under wine.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-cross.cmake)
integrate_mingw_w64_cross(x86_64-w64-mingw32 x86_64 g++-mingw-w64-x86-64)
