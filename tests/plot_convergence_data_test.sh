#!/usr/bin/env bash
# tools/plot-convergence must plot each sweep's error column against n, and
# leave out rows whose error prints as zero. A stand-in gnuplot keeps the
# script it is given; the data blocks in it are compared with the small
# result files written here, whose values and errors all differ.
set -euo pipefail
script=$1

work=$(mktemp -d /tmp/integrate-plot-data-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
printf '#!/bin/sh\ncat >"%s/plotted"\n' "$work" >"$work/bin/gnuplot"
chmod +x "$work/bin/gnuplot"

for n in 1 2 3; do
  printf '[ Calculated by a rule ]\n\nn \tvalue \t\terror \t\n' >"$work/Result_$n.txt"
  printf '2 \t1.%d0000000 \t0.%d1000000 \n4 \t1.%d2000000 \t0.%d3000000 \n8 \t1.64053334 \t0.00000000 \n' \
    "$n" "$n" "$n" "$n" >>"$work/Result_$n.txt"
done
PATH="$work/bin:$PATH" "$script" "$work" "$work/out.png" >/dev/null

status=0
for block in midpoint:1 trapezoid:2 simpson:3; do
  name=${block%:*} n=${block#*:}
  plotted=$(sed -n "/^\\\$$name << EOD\$/,/^EOD\$/p" "$work/plotted" | sed '1d;$d')
  expected=$(printf '2 0.%d1000000\n4 0.%d3000000' "$n" "$n")
  if [ "$plotted" != "$expected" ]; then
    printf 'FAILED: %s plots\n%s\ninstead of\n%s\n' "$name" "$plotted" "$expected"
    status=1
  fi
done
[ $status -eq 0 ] && echo "each sweep's errors are plotted against n, the zero error left out"
exit $status
