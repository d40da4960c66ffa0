#!/usr/bin/env bash
# Runs tools/plot-convergence on the files of a real session and checks that
# a PNG comes out. Exits 77 (skipped) where gnuplot is not installed.
set -euo pipefail
program=$1
script=$2

if ! command -v gnuplot >/dev/null 2>&1; then
  echo "skipped: gnuplot is not installed (sudo apt-get install gnuplot-nox)"
  exit 77
fi

work=$(mktemp -d /tmp/integrate-plot-XXXXXX)
trap 'rm -rf "$work"' EXIT
(cd "$work" && printf '1\n2\n3\n5\n' | "$program" >/dev/null)
"$script" "$work" "$work/convergence.png"

# A PNG starts with its eight-byte signature and is followed by an IHDR chunk.
signature=$(head -c 16 "$work/convergence.png" | od -An -tx1 | tr -d ' \n')
if [ "$signature" != "89504e470d0a1a0a0000000d49484452" ]; then
  echo "not a PNG: $signature"
  exit 1
fi
echo "convergence.png is a PNG of $(wc -c <"$work/convergence.png") bytes"
