# Boost.Math and Boost.Multiprecision, header-only, for the 50-digit
# reference integral: the target integrate_boost, and INTEGRATE_HAVE_BOOST.
#
# The headers are looked for on the host, whatever the target: a cross
# compiler and Emscripten take the same headers. They are offered through a
# folder of the build that holds only a link to boost/, never the host's
# include folder itself, whose C library headers would shadow the target's.
#
# The browser edition needs them; elsewhere they are optional, and without
# them the reference integral is left out and its tests are reported as skipped.
# A cross toolchain's own search paths may leave out the host's standard
# folders, which are named here for that reason.
find_path(INTEGRATE_BOOST_INCLUDE_DIR boost/math/quadrature/tanh_sinh.hpp
  PATHS /usr/local/include /usr/include
  NO_CMAKE_FIND_ROOT_PATH
  DOC "The folder that holds boost/, for Boost.Math and Boost.Multiprecision")

set(INTEGRATE_HAVE_BOOST OFF)
if(INTEGRATE_BOOST_INCLUDE_DIR)
  set(only_boost ${PROJECT_BINARY_DIR}/boost-headers)
  file(MAKE_DIRECTORY ${only_boost})
  file(CREATE_LINK ${INTEGRATE_BOOST_INCLUDE_DIR}/boost ${only_boost}/boost SYMBOLIC RESULT link_result)
  if(NOT link_result EQUAL 0)
    set(only_boost ${INTEGRATE_BOOST_INCLUDE_DIR})  # a host without links
  endif()
  add_library(integrate_boost INTERFACE)
  target_include_directories(integrate_boost SYSTEM INTERFACE ${only_boost})
  # Boost names its headers' paths in what it throws: named from the folder
  # of links, not the build's path, the same source gives the same module
  # wherever it is built.
  target_compile_options(integrate_boost INTERFACE
    $<$<COMPILE_LANG_AND_ID:CXX,GNU,Clang>:-fmacro-prefix-map=${only_boost}=boost-headers>)
  set(INTEGRATE_HAVE_BOOST ON)
elseif(EMSCRIPTEN)
  message(FATAL_ERROR "Boost.Math was not found; the browser edition's reference integral needs it. "
    "Install it: sudo apt-get install libboost-dev")
else()
  message(WARNING "Boost.Math was not found, so the 50-digit reference integral is left out, "
    "and its tests are reported as skipped. Install it: sudo apt-get install libboost-dev")
endif()
