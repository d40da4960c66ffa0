#!/usr/bin/env bash
# The scripts that decide how, and whether, a target's programs run must tell
# the host's refusal from any other failure:
# - the probe (cmake/toolchains/host-runs-x86-32.cmake), configured through
#   small presets in a scratch tree with stand-in programs, read back by
#   .ci/host-runs-x86-32: a program that runs answers ON (exit 0); a 32-bit
#   x86 program that the kernel refuses answers OFF (1); a program that exits
#   3, or that is missing, stops the configuration, which the reader tells
#   apart (2, with CMake's error); an answer given on the command line is
#   kept; a preset that does not exist, or a build without an answer, is 2;
#   and the real i686 loader and 32-bit wine, where installed, give either
#   answer, never a failure;
# - the test that stands for a build's tests that are left out passes only
#   where the host refuses the program, and CI's reader of it accepts a left
#   out build only where the host's answer is OFF;
# - wine-run, with a stand-in wine, tries a program again only when wine
#   ended with no output or with its own words that it could not start it,
#   says so, and never repeats a failure with other output, on standard
#   output or on standard error;
# - the fast-math start-up test's script, with a stand-in probe and program:
#   where a -ffast-math link flushes nothing it fails with the message that
#   the test's SKIP_REGULAR_EXPRESSION reports as skipped, never passes.
#
#   runner_scripts_test.sh SOURCE-DIRECTORY
set -uo pipefail
source_dir=$1
scratch=$(mktemp -d /tmp/integrate-runner-scripts-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
# shellcheck source=.ci/lib.sh
. "$source_dir/.ci/lib.sh"
status=0
probe=$source_dir/cmake/toolchains/host-runs-x86-32.cmake

# Stand-ins: a program that runs; one that exits 3; and a 32-bit x86 ELF
# header, of an object file, which every kernel refuses to execute, as one
# that cannot run 32-bit x86 programs refuses them all ("Exec format error").
printf '#!/bin/sh\nexit 0\n' >"$scratch/runs"
printf '#!/bin/sh\necho "a broken 32-bit wine"\nexit 3\n' >"$scratch/exits-3"
printf '\177ELF\1\1\1\0\0\0\0\0\0\0\0\0\1\0\3\0\1\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\64\0\0\0\0\0\50\0\0\0\0\0' \
  >"$scratch/refused"
chmod +x "$scratch/runs" "$scratch/exits-3" "$scratch/refused"

# A tree whose presets each probe one program.
tree=$scratch/tree
mkdir -p "$tree/.ci"
cp "$source_dir/.ci/host-runs-x86-32" "$source_dir/.ci/lib.sh" "$tree/.ci/"
cat >"$tree/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.25)
project(probe NONE)
include("$probe")
integrate_probe_host_x86_32(\${PROBE})
EOF
# preset NAME PROBE [ANSWER]: a preset that probes PROBE, or is given ANSWER.
preset() {
  local answer=""
  [ $# -lt 3 ] || answer=", \"INTEGRATE_HOST_RUNS_X86_32\": \"$3\""
  printf '{"name": "%s", "binaryDir": "${sourceDir}/build/${presetName}", "cacheVariables": {"PROBE": "%s"%s}}' \
    "$1" "$2" "$answer"
}
i686_loader=$(compgen -G "/usr/i686-linux-gnu/lib/ld-linux*.so.*" | head -n 1)
wine32_loader=/usr/lib/wine/wine
{
  echo '{"version": 6, "configurePresets": ['
  preset runs "$scratch/runs"
  echo ','
  preset refused "$scratch/refused"
  echo ','
  preset exits-3 "$scratch/exits-3"
  echo ','
  preset missing "$scratch/no-such-program"
  echo ','
  preset given-off "$scratch/exits-3" no
  echo ','
  preset i686-loader "$i686_loader;--version"
  echo ','
  preset wine32 "$wine32_loader;--version"
  echo ']}'
} >"$tree/CMakePresets.json"

# answers PRESET EXIT-STATUS [MESSAGE]: .ci/host-runs-x86-32 PRESET exits with
# EXIT-STATUS, and says MESSAGE.
answers() {
  local output got=0
  output=$("$tree/.ci/host-runs-x86-32" "$1" 2>&1) || got=$?
  if [ "$got" -ne "$2" ] || [[ $output != *"${3:-}"* ]]; then
    printf 'it exited %s (the build holds INTEGRATE_HOST_RUNS_X86_32=%s), saying:\n%s\n' "$got" \
      "$(sed -n 's/^INTEGRATE_HOST_RUNS_X86_32:BOOL=//p' "$tree/build/$1/CMakeCache.txt" 2>/dev/null)" \
      "${output:-(nothing)}"
    return 1
  fi
}
check "a program that runs: ON" answers runs 0
check "a 32-bit x86 program that the kernel refuses: OFF" answers refused 1
check "a program that exits 3: configuring fails, and that is no answer" \
  answers exits-3 2 "failed (3), and not because the kernel refused"
check "a program that is missing: configuring fails, and that is no answer" \
  answers missing 2 "the exec failed"
check "OFF given on the command line: kept, nothing probed" answers given-off 1
check "a preset that does not exist: no answer, with CMake's error" answers no-such-preset 2 "No such preset"
mkdir -p "$tree/build/no-answer"
echo "CMAKE_BUILD_TYPE:STRING=" >"$tree/build/no-answer/CMakeCache.txt"
check "a build without an answer: no answer" answers no-answer 2 "holds no answer"
if [ -n "$i686_loader" ]; then
  check "the i686 loader: an answer, whichever" bash -c '"$1/.ci/host-runs-x86-32" i686-loader; [ $? -le 1 ]' _ "$tree"
fi
if [ -x "$wine32_loader" ]; then
  check "32-bit wine: an answer, whichever" bash -c '"$1/.ci/host-runs-x86-32" wine32; [ $? -le 1 ]' _ "$tree"
fi

# The test that stands for the left-out tests, and CI's reader of it.
check "the stand-in test where the host refuses the program" cmake "-Drefused=$scratch/refused" -P "$probe"
check "the stand-in test where the host runs the program: fails" \
  fails_saying "This host runs" cmake "-Drefused=$scratch/runs" -P "$probe"
left_out_build() {
  mkdir -p "$tree/build/$1/tests"
  echo "add_test(tests_not_run_since_this_host_refuses_their_runner)" >"$tree/build/$1/tests/CTestTestfile.cmake"
  echo "INTEGRATE_HOST_RUNS_X86_32:BOOL=$2" >"$tree/build/$1/CMakeCache.txt"
}
left_out_build left-out-off OFF
left_out_build left-out-on ON
check "tests left out where the host's answer is OFF: accepted" bash -c 'cd "$1" && . .ci/lib.sh && tests_left_out left-out-off' _ "$tree"
check "tests left out where the host's answer is ON: refused" fails_saying "though it found that this host runs" \
  bash -c 'cd "$1" && . .ci/lib.sh && tests_left_out left-out-on' _ "$tree"
check "a build that runs its tests: not left out" \
  bash -c 'cd "$1" && . .ci/lib.sh; tests_left_out runs; [ $? -eq 1 ]' _ "$tree"

# wine-run with a stand-in wine that acts as the file "$scratch/plan" says,
# one line a start: "silent" ends with status 1 and no output, "refused"
# with wine's words that it could not start the program, "fails" prints
# and ends with status 1, "complains" does so on standard error alone,
# "passes" prints and ends with 0. The stand-in
# wineserver says a server runs already.
mkdir "$scratch/bin"
printf '#!/bin/sh\nexit 1\n' >"$scratch/bin/wineserver"
cat >"$scratch/bin/wine" <<EOF
#!/bin/sh
echo start >>"$scratch/starts"
case \$(sed -n "\$(wc -l <"$scratch/starts")p" "$scratch/plan") in
  silent) exit 1 ;;
  refused) echo "Application could not be started, or no application associated with the specified file."
    echo "ShellExecuteEx failed: Internal error."; exit 1 ;;
  fails) echo "a failed assertion"; exit 1 ;;
  complains) echo "a missing library" >&2; exit 1 ;;
  *) echo "the program ran"; exit 0 ;;
esac
EOF
chmod +x "$scratch/bin/wineserver" "$scratch/bin/wine"
# wine_run PLAN EXIT-STATUS STARTS MESSAGE: with PLAN, wine-run exits with
# EXIT-STATUS after STARTS starts of wine, and says MESSAGE.
wine_run() {
  local output got=0
  printf '%s\n' $1 >"$scratch/plan"
  rm -f "$scratch/starts"
  output=$(PATH=$scratch/bin:$PATH "$source_dir/cmake/toolchains/wine-run" "$scratch/bin/wine" "$scratch/prefix" \
    program.exe 2>&1) || got=$?
  if [ "$got" -ne "$2" ] || [ "$(wc -l <"$scratch/starts")" -ne "$3" ] || [[ $output != *"$4"* ]]; then
    printf 'it exited %s after %s starts, saying:\n%s\n' "$got" "$(wc -l <"$scratch/starts")" "$output"
    return 1
  fi
}
check "wine-run: a program that passes, once" wine_run "passes" 0 1 "the program ran"
check "wine-run: wine silent at first, then the program passes: a second try, reported" \
  wine_run "silent passes" 0 2 "wine-run: wine did not start program.exe (status 1); try 2 of 3"
check "wine-run: wine could not start it, then silent, then the program passes: a third try" \
  wine_run "refused silent passes" 0 3 "try 3 of 3"
check "wine-run: a program that fails with output: no second try" wine_run "fails passes" 1 1 "a failed assertion"
check "wine-run: a program that fails with output on standard error alone: no second try" \
  wine_run "complains passes" 1 1 "a missing library"
check "wine-run: wine silent or refusing at every try: fails, and says so" \
  wine_run "silent refused silent passes" 1 3 "wine did not start program.exe in 3 tries"

# The fast-math start-up test's script, with the skip pattern that its test
# registers in tests/CMakeLists.txt.
skip=$(sed -n '/program_start_up_keeps_subnormals_after_a_fast_math_link PROPERTIES/{n;s/.*SKIP_REGULAR_EXPRESSION "\(.*\)")$/\1/p;}' \
  "$source_dir/tests/CMakeLists.txt")
printf '#!/bin/sh\necho "no flush"\nexit 0\n' >"$scratch/probe-flushes-nothing"
printf '#!/bin/sh\necho "flushes"\nexit 1\n' >"$scratch/probe-flushes"
printf '#!/bin/sh\necho "subnormals kept"\nexit 0\n' >"$scratch/program-keeps"
printf '#!/bin/sh\necho "subnormals lost"\nexit 1\n' >"$scratch/program-loses"
chmod +x "$scratch"/probe-* "$scratch"/program-*
fast_math() { cmake "-Dprobe=$scratch/$1" "-Dprogram=$scratch/$2" -P "$source_dir/tests/fast_math_start_up_test.cmake"; }
check "the fast-math test's skip pattern is found" test -n "$skip"
check "the fast-math test where a link flushes nothing: fails with the skip pattern, never passes" \
  fails_saying "$skip" fast_math probe-flushes-nothing program-keeps
check "the fast-math test where a link flushes and the start-up undoes it: passes" \
  fast_math probe-flushes program-keeps
check "the fast-math test where the start-up does not undo it: fails" \
  fails_saying "did not restore them" fast_math probe-flushes program-loses
exit $status
