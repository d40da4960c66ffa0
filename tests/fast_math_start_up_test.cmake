# The test program_start_up_keeps_subnormals_after_a_fast_math_link
# (tests/CMakeLists.txt, fast_math_start_up_menu.cpp):
#
#   cmake -Dprobe=PROBE -Dprogram=PROGRAM -Dlauncher=LAUNCHER -P fast_math_start_up_test.cmake
#
# PROBE, linked with -ffast-math and without the program's start-up, shows
# whether such a link flushes subnormals on this target. Only where it does
# has PROGRAM's start-up something to clear; elsewhere (the x87, POWER, IBM Z,
# RISC-V, WebAssembly) the test proves nothing and says it is skipped: it
# fails after a line that the test's SKIP_REGULAR_EXPRESSION matches, so that
# a line that no longer matches fails the test, never passes it. Both run
# through LAUNCHER, the target's emulator or loader as a list, if any.
cmake_minimum_required(VERSION 3.20)
execute_process(COMMAND ${launcher} ${probe} RESULT_VARIABLE flushed
  OUTPUT_VARIABLE output ERROR_VARIABLE output OUTPUT_STRIP_TRAILING_WHITESPACE)
if(flushed STREQUAL "0")
  message("Skipped: a -ffast-math link sets no flush-to-zero on this target, so the start-up has none to clear "
    "(the probe: ${output})")
  message(FATAL_ERROR "Not passed: the line above must mark the test as skipped.")
elseif(NOT flushed STREQUAL "1")
  message(FATAL_ERROR "The probe ${probe} failed (${flushed}): ${output}")
endif()
execute_process(COMMAND ${launcher} ${program} RESULT_VARIABLE result
  OUTPUT_VARIABLE output ERROR_VARIABLE output OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT result STREQUAL "0")
  message(FATAL_ERROR "A -ffast-math link flushes subnormals to zero here, and the program's start-up "
    "did not restore them (${result}): ${output}")
endif()
message("A -ffast-math link flushes subnormals to zero here, and the program's start-up restores them: ${output}")
