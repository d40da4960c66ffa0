# FLINT's Arb for WebAssembly: the target integrate_arb and
# INTEGRATE_HAVE_ARB, for a build with Emscripten.
#
# Arb, FLINT, MPFR and GMP are static libraries that
# tools/build-ball-arithmetic-wasm built from Debian's sources, once per
# machine, into a prefix in a cache shared by every build folder. Its headers
# are laid out as Debian's libflint-arb-dev lays them out natively (<arb.h>,
# <acb_calc.h>, <flint/flint.h>), so the same #include lines serve both.
# Nothing is fetched or built here: without the prefix, the configuration
# stops and names the commands that make it.
set(INTEGRATE_ARB_WASM_PREFIX "" CACHE PATH
  "The ball arithmetic built for WebAssembly; empty for the one in the cache, as tools/build-ball-arithmetic-wasm --prefix names it")

# The prefix's name follows the pinned sources and the build's recipe: a
# change to either configures again, and finds the new prefix.
get_filename_component(integrate_arb_tools ${CMAKE_CURRENT_LIST_DIR}/../tools ABSOLUTE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${integrate_arb_tools}/ball-arithmetic-sources
  ${integrate_arb_tools}/build-ball-arithmetic-wasm
  ${integrate_arb_tools}/flint-files-arb-leaves-out)

set(integrate_arb_commands
  "tools/fetch-ball-arithmetic-sources (the first time as root, which adds Debian's deb-src entry) and then tools/build-ball-arithmetic-wasm (about 20 minutes, once per machine; docs/browser-edition.md)")
if(INTEGRATE_ARB_WASM_PREFIX)
  set(integrate_arb_prefix ${INTEGRATE_ARB_WASM_PREFIX})
else()
  execute_process(COMMAND ${integrate_arb_tools}/build-ball-arithmetic-wasm --prefix
    OUTPUT_VARIABLE integrate_arb_prefix OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_VARIABLE integrate_arb_error RESULT_VARIABLE integrate_arb_status)
  if(NOT integrate_arb_status EQUAL 0)
    message(FATAL_ERROR "tools/build-ball-arithmetic-wasm --prefix failed (${integrate_arb_status}): ${integrate_arb_error}")
  endif()
endif()

# Link order: each library before those it calls.
set(integrate_arb_libraries arb flint mpfr gmp)
list(TRANSFORM integrate_arb_libraries REPLACE "(.+)" "${integrate_arb_prefix}/lib/lib\\1.a")
foreach(file IN LISTS integrate_arb_libraries ITEMS
    ${integrate_arb_prefix}/include/acb_calc.h ${integrate_arb_prefix}/include/flint/flint.h)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "The ball arithmetic for WebAssembly (FLINT's Arb, with FLINT, MPFR and GMP) "
      "is not built: ${file} is missing. Build it: ${integrate_arb_commands}")
  endif()
endforeach()
message(STATUS "Ball arithmetic for WebAssembly: ${integrate_arb_prefix}")

add_library(integrate_arb INTERFACE)
target_include_directories(integrate_arb SYSTEM INTERFACE ${integrate_arb_prefix}/include)
target_link_libraries(integrate_arb INTERFACE ${integrate_arb_libraries})
set(INTEGRATE_HAVE_ARB ON)
