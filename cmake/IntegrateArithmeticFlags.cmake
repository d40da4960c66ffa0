# integrate_flags: the arithmetic and warnings that every target of the
# project shares. These options follow CMAKE_CXX_FLAGS on each compiler
# command line, so they win over any compile flag a user adds there or in
# CXXFLAGS. What a -ffast-math on the link line does, and how the program's
# start-up undoes it: console/double_precision.hpp.
#
# Every + - * / must round to double at once, in the order written, and every
# power must be a call to the C library's pow. The flags that say so differ by
# compiler front end: GNU-style (g++, clang++) or MSVC-style (cl, clang-cl).

# cl and clang-cl both set MSVC; clang-cl also reports an MSVC front end.
if(MSVC OR CMAKE_CXX_COMPILER_FRONTEND_VARIANT STREQUAL "MSVC")
  set(msvc_style TRUE)
else()
  set(msvc_style FALSE)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(clang TRUE)
else()
  set(clang FALSE)
endif()

# Whether the compiler targets 32-bit x86, asked of the compiler itself with
# the flags it will be given, so that CXXFLAGS=-m32 counts. CMake's
# CMAKE_SYSTEM_PROCESSOR will not do: it names the host when not
# cross-compiling, and Emscripten's toolchain calls wasm32 "x86".
# The answer is cached with the compiler and flags it was asked with, and
# asked again when they change.
include(CheckCXXSourceCompiles)
function(integrate_check_x86_32)
  set(asked_with "${CMAKE_CXX_COMPILER} ${CMAKE_CXX_FLAGS} ${CMAKE_REQUIRED_FLAGS}")
  if(NOT asked_with STREQUAL "${INTEGRATE_TARGET_X86_32_ASKED_WITH}")
    unset(INTEGRATE_TARGET_X86_32 CACHE)
    set(INTEGRATE_TARGET_X86_32_ASKED_WITH "${asked_with}" CACHE INTERNAL
      "The compiler and flags that INTEGRATE_TARGET_X86_32 was found with")
  endif()
  # Compile only: a -m32 build on a 64-bit host may lack 32-bit libraries.
  set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles("
    #if !defined(__i386__) && !defined(_M_IX86)
    #error the target is not 32-bit x86
    #endif
    int main() { return 0; }" INTEGRATE_TARGET_X86_32)
endfunction()
integrate_check_x86_32()
if(INTEGRATE_TARGET_X86_32)
  set(x86_32 TRUE)
else()
  set(x86_32 FALSE)
endif()

set(gnu "$<NOT:$<BOOL:${msvc_style}>>")
set(msvc "$<BOOL:${msvc_style}>")
set(clang_cl "$<AND:${msvc},$<BOOL:${clang}>>")
# 32-bit x86 computes in SSE2 unless INTEGRATE_X87_MATH keeps the x87.
set(sse2_on_x86_32 "$<AND:$<BOOL:${x86_32}>,$<NOT:$<BOOL:${INTEGRATE_X87_MATH}>>>")
set(x87_on_x86_32 "$<AND:$<BOOL:${x86_32}>,$<BOOL:${INTEGRATE_X87_MATH}>>")

add_library(integrate_flags INTERFACE)
target_compile_features(integrate_flags INTERFACE cxx_std_20)
target_compile_options(integrate_flags INTERFACE
  # GNU-style arithmetic
  $<${gnu}:-fno-fast-math>      # no reassociation, reciprocals or finite-only assumptions
  $<${gnu}:-ffp-contract=off>   # no fused multiply-add: a*b + c rounds twice, as written
  $<${gnu}:-fno-builtin-pow>    # every pow() stays a library call; folding pow(x, 2.0)
                                # into x*x at some levels only would change digits
  $<$<AND:${gnu},${sse2_on_x86_32}>:-msse2>       # 32-bit x86: SSE2 registers hold exact doubles,
  $<$<AND:${gnu},${sse2_on_x86_32}>:-mfpmath=sse> # not the x87's 64-bit significands
  $<$<AND:${gnu},${x87_on_x86_32}>:-mfpmath=387>  # the x87 by choice, not by the compiler's default

  # MSVC-style arithmetic
  $<${msvc}:/fp:precise>        # no fast-math reassociation; since Visual Studio 2022 also no
                                # contraction into fused multiply-adds
  $<${clang_cl}:/clang:-ffp-contract=off>  # clang-cl's /fp:precise would still contract
  $<${msvc}:/Oi->               # no intrinsic forms: pow() stays a library call
  $<$<AND:${msvc},${sse2_on_x86_32}>:/arch:SSE2>  # 32-bit x86: SSE2, as for GNU-style compilers
  $<$<AND:${msvc},${x87_on_x86_32}>:/arch:IA32>   # the x87, set to 53 bits at start-up

  # GNU-style warnings
  $<${gnu}:-Wall>               # the common mistakes
  $<${gnu}:-Wextra>             # unused parameters, odd comparisons, missing initialisers
  $<${gnu}:-Wpedantic>          # extensions beyond standard C++
  $<${gnu}:-Wconversion>        # implicit conversions that may change a value
  $<${gnu}:-Wsign-conversion>   # signed and unsigned mixed implicitly
  $<${gnu}:-Wshadow>            # a local hiding another name
  $<${gnu}:-Wdouble-promotion>  # float silently widened to double
  $<${gnu}:-Wfloat-equal>       # exact comparison of floating-point values
  $<${gnu}:-Wformat=2>          # printf arguments that do not match their format
  $<${gnu}:-Wold-style-cast>    # C casts that hide what they convert
  $<${gnu}:-Wcast-qual>         # casts that drop const
  $<${gnu}:-Wundef>             # an undefined macro tested in #if

  # MSVC-style warnings
  $<${msvc}:/W4>                # the level of GCC's -Wall -Wextra
  $<${msvc}:/permissive->       # standard C++ only, no Microsoft extensions
)
# The x87 by choice: the start-up sets its precision, and without this a
# build whose doubles are evaluated in a wider format stops with an error
# (console/double_precision.cpp), whatever flags reached the compiler.
target_compile_definitions(integrate_flags INTERFACE $<${x87_on_x86_32}:INTEGRATE_X87_MATH>)
# fopen, strerror and scanf are used as the C standard defines them; the
# CRT's deprecation warnings point to non-standard replacements.
target_compile_definitions(integrate_flags INTERFACE $<${msvc}:_CRT_SECURE_NO_WARNINGS>)
