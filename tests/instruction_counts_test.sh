#!/usr/bin/env bash
# bench/instruction-counts must fail, not pass, when valgrind's report has no
# count it can read, and when a count is over its budget. A stand-in valgrind
# writes each report; the program itself never runs.
set -uo pipefail
script=$1
program=$2

fake=$(mktemp -d /tmp/integrate-fake-valgrind-XXXXXX)
trap 'rm -rf "$fake"' EXIT

status=0
# expect_failure REPORT_LINE BUDGET MESSAGE: the run must fail and say MESSAGE.
expect_failure() {
  printf '#!/bin/sh\necho "%s" >&2\n' "$1" >"$fake/valgrind"
  chmod +x "$fake/valgrind"
  if PATH="$fake:$PATH" "$script" --startup-budget "$2" "$program" >"$fake/out" 2>&1; then
    echo "FAILED: passed on the report '$1' with a budget of $2:"
    cat "$fake/out"
    status=1
  elif ! grep -q "$3" "$fake/out"; then
    echo "FAILED: the report '$1' did not give '$3':"
    cat "$fake/out"
    status=1
  else
    echo "the report '$1' with a budget of $2 fails the run: $3"
  fi
}

expect_failure "==1== Instructions gathered: 5" 1 "could not read the instruction count"
expect_failure "==1== Collected : 5000" 1000 "over the budget of 1000"
exit $status
