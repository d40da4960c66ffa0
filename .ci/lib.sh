# Helpers of the CI scripts and of the tests of the release scripts, which
# source this file.
# shellcheck shell=bash

# run_logged LOG COMMAND...: runs COMMAND with its output added to LOG; if it
# fails, shows LOG and exits with COMMAND's status.
run_logged() {
  local log=$1 status=0
  shift
  "$@" >>"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    cat "$log" >&2
    exit "$status"
  fi
}

# check CASE COMMAND...: prints "CASE: ok" if COMMAND succeeds; otherwise
# "FAILED: CASE" with COMMAND's output, and sets status to 1. The caller
# starts with status=0 and exits with $status.
check() {
  local case=$1 output
  shift
  if output=$("$@" 2>&1); then
    echo "$case: ok"
  else
    echo "FAILED: $case"
    sed 's/^/  /' <<<"$output"
    status=1
  fi
}

# fails_saying MESSAGE COMMAND...: succeeds if COMMAND fails and its output
# holds MESSAGE; otherwise says what happened instead.
fails_saying() {
  local message=$1 output
  shift
  if output=$("$@" 2>&1); then
    printf 'it succeeded:\n%s\n' "$output"
    return 1
  fi
  [[ $output == *"$message"* ]] && return 0
  printf 'it failed without saying "%s":\n%s\n' "$message" "$output"
  return 1
}

# tests_left_out PRESET: whether the build of PRESET leaves its tests out, as
# it does where the host refuses the program that runs them (the one test that
# stands for them, tests/CMakeLists.txt). That may only be where this host
# cannot run 32-bit x86 programs: .ci/host-runs-x86-32 must say so, and any
# other answer ends the script.
tests_left_out() {
  local preset=$1 answer=0
  grep -qs tests_not_run_since_this_host_refuses_their_runner "build/$preset/tests/CTestTestfile.cmake" || return 1
  .ci/host-runs-x86-32 "$preset" || answer=$?
  case $answer in
    1) return 0 ;;
    0)
      echo "the $preset build leaves its tests out, though it found that this host runs 32-bit x86 programs" >&2
      exit 1
      ;;
    *) exit "$answer" ;;
  esac
}
