# The hardening that Debian's dpkg-buildflags gives every package, for every
# program built for Linux here: the shipped program and the test programs
# that check it alike. None of it touches the arithmetic: the four result
# files stay the same bytes. Position-independent executables are the
# compilers' default on Debian; Windows programs get their protections from
# the MinGW-w64 linker's defaults. The release checks run hardening-check on
# each packaged program.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  target_compile_options(integrate_flags INTERFACE
    -fstack-protector-strong             # a canary in every function with an array or a taken address
    $<${optimised}:-U_FORTIFY_SOURCE>    # whatever the compiler predefines, then
    $<${optimised}:-D_FORTIFY_SOURCE=2>  # bounds-checked printf and memory functions (they need -O)
  )
  target_link_options(integrate_flags INTERFACE
    LINKER:-z,relro                      # the relocated data read-only after start-up
    LINKER:-z,now                        # every symbol bound at start-up, so all of it can be
  )
endif()
