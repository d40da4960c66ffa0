# The hardening that Debian's dpkg-buildflags gives every package, and
# large-file support, for every program built for Linux here: the shipped
# program and the test programs that check it alike. None of it touches the
# arithmetic: the four result files stay the same bytes. Position-independent
# executables are the compilers' default on Debian; Windows programs get their
# protections from the MinGW-w64 linker's defaults. The release checks run
# hardening-check on each packaged program.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(integrate_flags INTERFACE
    -fstack-protector-strong             # a canary in every function with an array or a taken address
  )
  target_link_options(integrate_flags INTERFACE
    LINKER:-z,relro                      # the relocated data read-only after start-up
    LINKER:-z,now                        # every symbol bound at start-up, so all of it can be
  )

  # Large-file support, which 32-bit targets (armhf, i386) lack by default:
  # without it fopen fails with EOVERFLOW on a result file left at 2 GiB or
  # more, which the program would truncate anyway, and lintian notes each
  # 32-bit program built so. On 64-bit targets it changes nothing.
  target_compile_definitions(integrate_flags INTERFACE _FILE_OFFSET_BITS=64)

  # Bounds-checked printf and memory functions, in optimised builds (they
  # need -O), at level 2, unless a level is chosen already: a distribution
  # may choose 3, in CXXFLAGS (or in CPPFLAGS, which its packaging tools add
  # to CXXFLAGS, as CMake itself reads no CPPFLAGS), or by its compiler's own
  # default, as Ubuntu's GCC does. That level is kept, never lowered.
  set(flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_RELEASE} ${CMAKE_CXX_FLAGS_RELWITHDEBINFO} ${CMAKE_CXX_FLAGS_MINSIZEREL}")
  if(NOT flags MATCHES "_FORTIFY_SOURCE")
    include(CheckCXXSourceCompiles)
    set(CMAKE_REQUIRED_FLAGS -O2)
    set(CMAKE_REQUIRED_QUIET ON)
    set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
    check_cxx_source_compiles("
      #ifdef _FORTIFY_SOURCE
      #error the compiler chooses a level itself
      #endif
      int main() { return 0; }" INTEGRATE_FORTIFY_LEVEL_OPEN)
    if(INTEGRATE_FORTIFY_LEVEL_OPEN)
      target_compile_definitions(integrate_flags INTERFACE
        $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
    endif()
  endif()
endif()
