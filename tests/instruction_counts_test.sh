#!/usr/bin/env bash
# bench/instruction-counts must fail, not pass, when it cannot read a count:
# here valgrind is replaced by a stand-in whose report has other wording.
set -uo pipefail
script=$1
program=$2

fake=$(mktemp -d /tmp/integrate-fake-valgrind-XXXXXX)
trap 'rm -rf "$fake"' EXIT
printf '#!/bin/sh\necho "==1== Instructions gathered: 5" >&2\n' >"$fake/valgrind"
chmod +x "$fake/valgrind"

if PATH="$fake:$PATH" "$script" --startup-budget 1 "$program" >"$fake/out" 2>&1; then
  echo "passed although no count could be read:"
  cat "$fake/out"
  exit 1
fi
grep -q "could not read the instruction count" "$fake/out" || { cat "$fake/out"; exit 1; }
echo "an unreadable count fails the run"
