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
  if(DEFINED INTEGRATE_HOST_RUNS_X86_32)
    set(probe_answer "${INTEGRATE_HOST_RUNS_X86_32}")
  else()
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
    string(COMPARE EQUAL "${probe_result}" "0" probe_answer)
  endif()
  # Stored as a plain ON or OFF, typed, however it was given, so that the
  # scripts that read the cache (.ci/host-runs-x86-32) read one spelling.
  if(probe_answer)
    set(probe_answer ON)
  else()
    set(probe_answer OFF)
  endif()
  set(INTEGRATE_HOST_RUNS_X86_32 ${probe_answer} CACHE BOOL
    "This host runs 32-bit x86 programs (found by running one; set it to force either path)" FORCE)
  # try_compile projects read the toolchain file again: hand them the answer.
  list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES INTEGRATE_HOST_RUNS_X86_32)
endmacro()

# integrate_say_once(STATUS|WARNING TEXT...): one line in the configure
# output, though CMake reads a toolchain file several times, and again in
# each try_compile project, whose warnings it shows too.
function(integrate_say_once mode)
  get_property(in_try_compile GLOBAL PROPERTY IN_TRY_COMPILE)
  if(in_try_compile)
    return()
  endif()
  string(CONCAT text ${ARGN})
  get_property(said GLOBAL PROPERTY integrate_said)
  if(NOT text IN_LIST said)
    message(${mode} "${text}")
    set_property(GLOBAL APPEND PROPERTY integrate_said "${text}")
  endif()
endfunction()
