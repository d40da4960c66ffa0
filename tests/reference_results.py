#!/usr/bin/env python3
"""An independent model of the four result files, digit for digit.

Python's floats are IEEE-754 doubles whose + - * / each round to nearest at
once (no fused multiply-add, no wider format), and math.pow is the C
library's pow, so this model reproduces every bit the program should compute
when each operation runs in the order the algorithms state. Python's own
decimal formatting is correctly rounded, as glibc's printf is.

  reference_results.py write DIR        write the expected files into DIR
  reference_results.py check PROGRAM    run PROGRAM for a full session in a
                                        temporary directory and compare
"""

import math
import os
import subprocess
import sys
import tempfile

REFERENCE_VALUE = 1.64053334
A, B = 0.0, 0.8


def f(x):
    t = 25.0 * x + 0.2
    t = t - 200.0 * math.pow(x, 2.0)
    t = 675.0 * math.pow(x, 3.0) + t
    t = t - 900.0 * math.pow(x, 4.0)
    return 400.0 * math.pow(x, 5.0) + t


def midpoint(a, b, n):
    h = (b - a) / n
    x, total = a + h, 0.0
    while True:
        total = f(x) + total
        x = 2.0 * h + x
        if not x < b:
            break
    return (((b - a) * total) * 2.0) / n


def trapezoid(a, b, n):
    h = (b - a) / n
    x = a
    total = f(x)
    x = x + h
    for _ in range(int(n) - 1):
        total = 2.0 * f(x) + total
        x = x + h
    total = f(b) + total
    return ((b - a) * total) / (2.0 * n)


def simpson(a, b, n):
    h = (b - a) / n
    x = a
    total = f(x)
    x = x + h
    while (b - 2.0 * h) > x:
        total = 4.0 * f(x) + total
        x = x + h
        total = 2.0 * f(x) + total
        x = x + h
    total = 4.0 * f(x) + total
    total = f(b) + total
    return ((b - a) * total) / (3.0 * n)


def romberg(a, b):
    r = {(1, 1): ((f(b) + f(a)) * (b - a)) / 2.0}
    for k in range(2, 50):
        total, i = 0.0, 1
        while math.pow(2.0, k - 2) >= i:
            x = (float(2 * i - 1) * (b - a)) / math.pow(2.0, k - 1) + a
            total = f(x) + total
            i += 1
        r[k, 1] = (((b - a) / math.pow(2.0, k - 2)) * total + r[k - 1, 1]) / 2.0
        for j in range(2, k + 1):
            r[k, j] = (r[k, j - 1] - r[k - 1, j - 1]) / (math.pow(4.0, j - 1) - 1.0) + r[k, j - 1]
        if any(abs(r[k, j + 1] - r[k, j]) < 1e-9 for j in range(1, k)):
            return r, k
    return r, 49


def general(value):
    """%g with the exponent widened to three digits."""
    text = "%g" % value
    mantissa, mark, exponent = text.partition("e")
    if not mark:
        return text
    return "%se%s%03d" % (mantissa, exponent[0], int(exponent[1:]))


def sweep(rule, title):
    lines = [title + "\n\n", "n \tvalue \t\terror \t\n"]
    n = 2.0
    while True:
        value = rule(A, B, n)
        lines.append("%.0f \t%.8f \t%.8f \n" % (n, value, abs(value - REFERENCE_VALUE)))
        n = n + n
        if not n < 16384.0:
            break
    return "".join(lines)


def romberg_report():
    r, rows = romberg(A, B)
    lines = []
    for i in range(1, rows + 1):
        entries = "".join("%.10f \t" % r[i, j] for j in range(1, i + 1))
        percent = (abs(r[i, i] - REFERENCE_VALUE) / REFERENCE_VALUE) * 100.0
        lines.append("%d \t%s(%s) \t\n" % (i, entries, general(percent)))
    return "".join(lines)


def expected_files():
    return {
        "Result_1.txt": sweep(midpoint, "[ Calculated by Midpoint Method ]"),
        "Result_2.txt": sweep(trapezoid, "[ Calculated by Trapezoidal Method ]"),
        "Result_3.txt": sweep(simpson, "[ Calculated by Simpson Method ]"),
        "Result_4.txt": romberg_report(),
    }


def write(directory):
    for name, text in expected_files().items():
        with open(os.path.join(directory, name), "w", newline="\n") as out:
            out.write(text)


def check(program):
    with tempfile.TemporaryDirectory() as work:
        subprocess.run([program], input=b"1\n2\n3\n4\n5\n", cwd=work,
                       stdout=subprocess.DEVNULL, check=True)
        failures = 0
        for name, expected in expected_files().items():
            with open(os.path.join(work, name), newline="") as got:
                actual = got.read()
            if actual == expected:
                print("same digits: %s" % name)
                continue
            failures += 1
            print("DIFFERENT: %s" % name)
            for want, have in zip(expected.splitlines(), actual.splitlines()):
                if want != have:
                    print("  expected %r\n  written  %r" % (want, have))
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("write", "check"):
        sys.exit(__doc__)
    sys.exit(write(sys.argv[2]) if sys.argv[1] == "write" else check(sys.argv[2]))
