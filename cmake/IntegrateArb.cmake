# FLINT's Arb, for the reference integral's rigorous ball arithmetic: the
# target integrate_arb (Arb with FLINT, MPFR and GMP), and INTEGRATE_HAVE_ARB.
#
# Natively from Debian's libflint-arb-dev, whose headers sit in the include
# folder itself and whose library is named flint-arb. For WebAssembly, from
# the libraries built once per machine from Debian's sources
# (IntegrateArbWasm.cmake). Cross targets and Windows build without it: they
# keep the console program and the double paths.
set(INTEGRATE_HAVE_ARB OFF)
if(EMSCRIPTEN)
  include(IntegrateArbWasm)
  return()
endif()
if(CMAKE_CROSSCOMPILING)
  return()
endif()

find_path(INTEGRATE_ARB_INCLUDE_DIR acb_calc.h PATH_SUFFIXES arb DOC "The folder that holds Arb's acb_calc.h")
find_library(INTEGRATE_ARB_LIBRARY NAMES flint-arb arb DOC "Arb's library")
find_library(INTEGRATE_FLINT_LIBRARY NAMES flint DOC "FLINT's library")
find_library(INTEGRATE_MPFR_LIBRARY NAMES mpfr DOC "MPFR's library")
find_library(INTEGRATE_GMP_LIBRARY NAMES gmp DOC "GMP's library")
if(INTEGRATE_ARB_INCLUDE_DIR AND INTEGRATE_ARB_LIBRARY AND INTEGRATE_FLINT_LIBRARY
   AND INTEGRATE_MPFR_LIBRARY AND INTEGRATE_GMP_LIBRARY)
  add_library(integrate_arb INTERFACE)
  target_include_directories(integrate_arb SYSTEM INTERFACE ${INTEGRATE_ARB_INCLUDE_DIR})
  target_link_libraries(integrate_arb INTERFACE ${INTEGRATE_ARB_LIBRARY} ${INTEGRATE_FLINT_LIBRARY}
    ${INTEGRATE_MPFR_LIBRARY} ${INTEGRATE_GMP_LIBRARY})
  set(INTEGRATE_HAVE_ARB ON)
else()
  message(WARNING "FLINT's Arb was not found, so the proven reference integral and its tests are left out. "
    "Install it: sudo apt-get install libflint-arb-dev")
endif()
