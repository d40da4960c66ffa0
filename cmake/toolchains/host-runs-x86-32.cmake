# Whether this host runs 32-bit x86 programs. Many x86-64 kernels do, but
# some virtual machines, sandboxes and kernels booted with ia32_emulation=0
# refuse them ("Exec format error"). The answer decides how the toolchains
# run their tests: the i686 loader or qemu-i386, wine or wine64.
#
# integrate_probe_host_x86_32(PROGRAM ARGUMENT...) runs the 32-bit PROGRAM
# once and sets the cache variable INTEGRATE_HOST_RUNS_X86_32 to whether it
# ran. A value given on the command line is kept and overrides the probe, so
# that either path can be forced: -DINTEGRATE_HOST_RUNS_X86_32=OFF.
macro(integrate_probe_host_x86_32)
  if(NOT DEFINED INTEGRATE_HOST_RUNS_X86_32)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
    if(probe_result STREQUAL "0")
      set(probe_answer ON)
    else()
      set(probe_answer OFF)
    endif()
    set(INTEGRATE_HOST_RUNS_X86_32 ${probe_answer} CACHE BOOL
      "This host runs 32-bit x86 programs (found by running one; set it to force either path)")
  endif()
  # try_compile projects read the toolchain file again: hand them the answer.
  list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES INTEGRATE_HOST_RUNS_X86_32)
endmacro()

# integrate_note_once(TEXT...) and integrate_warn_once(TEXT...): one status
# line or warning in the configure output, though CMake reads a toolchain file
# several times.
function(integrate_say_once mode)
  string(CONCAT text ${ARGN})
  get_property(said GLOBAL PROPERTY integrate_said)
  if(NOT text IN_LIST said)
    message(${mode} "${text}")
    set_property(GLOBAL APPEND PROPERTY integrate_said "${text}")
  endif()
endfunction()
macro(integrate_note_once)
  integrate_say_once(STATUS ${ARGN})
endmacro()
macro(integrate_warn_once)
  integrate_say_once(WARNING ${ARGN})
endmacro()
