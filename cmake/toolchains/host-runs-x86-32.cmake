# Whether this host runs 32-bit x86 programs; some kernels refuse them
# (docs/platforms.md, Hosts that cannot run 32-bit x86 programs). The answer
# decides how the toolchains run their tests: the i686 loader or qemu-i386,
# wine or wine64, or, for 32-bit Windows, not at all.

# Run as a script (see the end), with the policies the project sets; the
# functions below keep those of their definition.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

# integrate_probe_host_x86_32(PROGRAM ARGUMENT...) runs the 32-bit x86
# PROGRAM once and sets the cache variable INTEGRATE_HOST_RUNS_X86_32: ON when
# it succeeds, OFF when the kernel refuses to execute it. Any other failure
# (its exit status, a missing i386 library, a broken 32-bit wine) stops the
# configuration: it is the program's fault, which the host's answer must not
# hide. A value given on the command line is kept and overrides the probe, so
# that either path can be forced: -DINTEGRATE_HOST_RUNS_X86_32=OFF.
macro(integrate_probe_host_x86_32)
  if(DEFINED INTEGRATE_HOST_RUNS_X86_32)
    set(probe_answer "${INTEGRATE_HOST_RUNS_X86_32}")
  else()
    integrate_run_x86_32(probe_answer ${ARGN})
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

# integrate_run_x86_32(ANSWER PROGRAM ARGUMENT...): ANSWER is ON if PROGRAM
# succeeds and OFF if the kernel refuses to execute it; anything else is a
# fatal error. bash executes PROGRAM itself: CMake's own exec (glibc's
# execvp) would hand a refused file to /bin/sh as a script, whose failure
# looks like any other. Only a failed exec reaches the echo, and bash names
# the reason, in the C locale "Exec format error" for a refused program.
function(integrate_run_x86_32 answer)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C
            bash -c [[shopt -s execfail; exec "$@"; echo "$0: the exec failed" >&2; exit 126]]
            integrate-probe ${ARGN}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(result STREQUAL "0")
    set(${answer} ON PARENT_SCOPE)
  elseif(result STREQUAL "126" AND output MATCHES "Exec format error\n(.*\n)?integrate-probe: the exec failed\n")
    set(${answer} OFF PARENT_SCOPE)
  else()
    list(JOIN ARGN " " command)
    string(STRIP "${output}" output)
    message(FATAL_ERROR "The 32-bit x86 program `${command}` failed (${result}), and not because "
      "the kernel refused to execute it, so whether this host runs 32-bit x86 programs is "
      "unknown. Its output:\n${output}\n"
      "Repair it, or give the answer: -DINTEGRATE_HOST_RUNS_X86_32=ON or OFF.")
  endif()
endfunction()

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

# cmake -Drefused=PROGRAM;ARGUMENT... -P host-runs-x86-32.cmake: succeeds
# where this host refuses to execute PROGRAM. It is the one test of a build
# whose tests are not run for that reason (tests/CMakeLists.txt).
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  integrate_run_x86_32(answer ${refused})
  list(JOIN refused " " command)
  if(answer)
    message(FATAL_ERROR "This host runs `${command}`, so the tests it would run need not be "
      "left out: configure without INTEGRATE_HOST_RUNS_X86_32=OFF.")
  endif()
  message("This host refuses to execute `${command}`, so the other tests are not run "
    "(docs/platforms.md, Hosts that cannot run 32-bit x86 programs).")
endif()
