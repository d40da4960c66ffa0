#!/usr/bin/env python3
"""An independent model of the four result files, digit for digit, and of
every double they are made of, bit for bit.

Python's floats are IEEE-754 doubles whose + - * / each round to nearest at
once (no fused multiply-add, no wider format), so this model reproduces
every bit the program should compute when each operation runs in the order
the algorithms state. The one thing it cannot know is the target's pow():
math.pow is the host C library's. For a target whose pow may differ, the
model asks the target's own pow, through a small program built for it
(pow_oracle). Python's own decimal formatting is correctly rounded.

  reference_results.py write DIR
      write the expected files, with the host's pow, into DIR
  reference_results.py check --program PROGRAM [options]
      run PROGRAM for a full session in a temporary directory and compare
      its four files with the model
  reference_results.py page --sample RULE:N ... [--pow-oracle ... --emulator-arg ...]
      print, as JSON, the four files and the value of each composite rule
      RULE (1 mid-point, 2 trapezoidal, 3 Simpson) at N, for the browser test,
      or of the page's sums (5 left, 6 right, 7 lower, 8 upper) and own rules
      (9 mid-point with n panels, 10 Simpson 3/8, 11 Boole, 12 Simpson 1/3
      and 3/8, 20 + m Gauss-Legendre with m points a panel)

Options of check:
  --doubles PROGRAM     also compare every double that exact_doubles prints
  --pow-oracle PROGRAM  take pow from the target's pow_oracle
  --emulator-arg WORD   start the target's programs through this command,
                        one word per option (qemu, a loader, wine)
  --crlf                the target ends text lines with CR LF
  --host-bytes          the files must also equal the host model's, byte
                        for byte: the target's pow must not change a digit
"""

import argparse
import decimal
import json
import math
import os
import struct
import subprocess
import sys
import tempfile

REFERENCE_VALUE = 1.64053334
A, B = 0.0, 0.8
SWEEP_START, SWEEP_LIMIT = 2.0, 16384.0
ROMBERG_ROWS, ROMBERG_TOLERANCE = 49, 1e-9


def bits(x):
    return struct.unpack("<Q", struct.pack("<d", x))[0]


def from_bits(pattern):
    return struct.unpack("<d", struct.pack("<Q", pattern))[0]


class TargetPow:
    """pow() as the target computes it, learnt from its pow_oracle.

    A pass of the model records the arguments it has no answer for, and uses
    the host's pow for them meanwhile; learn() then asks the oracle for all of
    them at once. The abscissae do not depend on pow, so one or two passes
    settle everything.
    """

    def __init__(self, command):
        self.command = command
        self.known = {}
        self.missing = set()

    def __call__(self, x, y):
        key = (bits(x), bits(y))
        if key in self.known:
            return self.known[key]
        self.missing.add(key)
        return math.pow(x, y)

    def learn(self):
        """Asks for the missing results; returns False when none was missing."""
        if not self.missing:
            return False
        asked = sorted(self.missing)
        request = "".join("%016x %016x\n" % key for key in asked)
        answer = subprocess.run(self.command, input=request.encode(), stdout=subprocess.PIPE, check=True)
        results = answer.stdout.split()
        if len(results) != len(asked):
            raise RuntimeError("pow_oracle answered %d of %d requests" % (len(results), len(asked)))
        for key, result in zip(asked, results):
            self.known[key] = from_bits(int(result, 16))
        self.missing.clear()
        return True


class Model:
    """The algorithms of the program, with pow() taken from the given function.

    doubles collects every value the result files are made of, keyed as
    exact_doubles prints them.
    """

    def __init__(self, power):
        self.pow = power
        self.doubles = {}

    def f(self, x):
        t = 25.0 * x + 0.2
        t = t - 200.0 * self.pow(x, 2.0)
        t = 675.0 * self.pow(x, 3.0) + t
        t = t - 900.0 * self.pow(x, 4.0)
        return 400.0 * self.pow(x, 5.0) + t

    def midpoint(self, a, b, n):
        h = (b - a) / n
        x, total = a + h, 0.0
        while True:
            total = self.f(x) + total
            x = 2.0 * h + x
            if not x < b:
                break
        return (((b - a) * total) * 2.0) / n

    def trapezoid(self, a, b, n):
        h = (b - a) / n
        x = a
        total = self.f(x)
        x = x + h
        for _ in range(int(n) - 1):
            total = 2.0 * self.f(x) + total
            x = x + h
        total = self.f(b) + total
        return ((b - a) * total) / (2.0 * n)

    def simpson(self, a, b, n):
        h = (b - a) / n
        x = a
        total = self.f(x)
        x = x + h
        while (b - 2.0 * h) > x:
            total = 4.0 * self.f(x) + total
            x = x + h
            total = 2.0 * self.f(x) + total
            x = x + h
        total = 4.0 * self.f(x) + total
        total = self.f(b) + total
        return ((b - a) * total) / (3.0 * n)

    # The page's left, right, lower and upper sums (quadrature/riemann_sums.hpp):
    # f at a, a + h, ... stepped, and at b itself; each panel's height from
    # its ends, summed in the panels' order.
    def riemann(self, kind, a, b, n):
        h = (b - a) / n
        x, heights = a, []
        for _ in range(int(n)):
            heights.append(self.f(x))
            x = x + h
        heights.append(self.f(b))
        choose = {"left": lambda p, q: p, "right": lambda p, q: q, "lower": min, "upper": max}[kind]
        total = 0.0
        for i in range(int(n)):
            total = choose(heights[i], heights[i + 1]) + total
        return ((b - a) * total) / n

    # The page's own rules (quadrature/newton_cotes.hpp): node i at
    # a + (b - a) (i / n), b itself at i = n; whole-number weights, summed
    # left to right, scaled once.
    def node(self, a, b, i, n):
        return b if i == int(n) else (b - a) * (i / n) + a

    def panel_midpoint(self, a, b, n):
        total = 0.0
        for i in range(int(n)):
            total = self.f((b - a) * ((2.0 * i + 1.0) / (2.0 * n)) + a) + total
        return ((b - a) * total) / n

    NEWTON_COTES = {1: (1, [], 1, 2), 2: (1, [4], 1, 3), 3: (1, [3, 3], 3, 8), 4: (7, [32, 12, 32], 2, 45)}

    def panel_weight(self, degree, i, first, last):
        if i < first or i > last or first == last:
            return 0
        end, interior = self.NEWTON_COTES[degree][:2]
        k = (i - first) % degree
        return interior[k - 1] if k else (end if i in (first, last) else 2 * end)

    def newton_cotes(self, degree, a, b, n):
        total = 0.0
        for i in range(int(n) + 1):
            total = self.panel_weight(degree, i, 0, int(n)) * self.f(self.node(a, b, i, n)) + total
        numerator, denominator = self.NEWTON_COTES[degree][2:]
        return (((b - a) * total) * numerator) / (denominator * n)

    def mixed_simpson(self, a, b, n):
        count = int(n)
        joint = count - (3 if count % 2 else 0)
        total = 0.0
        for i in range(count + 1):
            weight = 8 * self.panel_weight(2, i, 0, joint) + 9 * self.panel_weight(3, i, joint, count)
            total = weight * self.f(self.node(a, b, i, n)) + total
        return ((b - a) * total) / (24.0 * n)

    def gauss_legendre(self, points, a, b, panels):
        nodes, weights = gauss_legendre_nodes(points)
        h = (b - a) / panels
        half = h / 2.0
        total = 0.0
        for i in range(int(panels)):
            centre = (i + 0.5) * h + a
            panel = 0.0
            for t, w in zip(nodes, weights):
                panel = w * self.f(half * t + centre) + panel
            total = panel + total
        return half * total

    def romberg(self, a, b):
        pw, f = self.pow, self.f
        r = {(1, 1): ((f(b) + f(a)) * (b - a)) / 2.0}
        for k in range(2, ROMBERG_ROWS + 1):
            total, i = 0.0, 1
            while pw(2.0, k - 2) >= i:
                x = (float(2 * i - 1) * (b - a)) / pw(2.0, k - 1) + a
                total = f(x) + total
                i += 1
            r[k, 1] = (((b - a) / pw(2.0, k - 2)) * total + r[k - 1, 1]) / 2.0
            for j in range(2, k + 1):
                r[k, j] = (r[k, j - 1] - r[k - 1, j - 1]) / (pw(4.0, j - 1) - 1.0) + r[k, j - 1]
            if any(abs(r[k, j + 1] - r[k, j]) < ROMBERG_TOLERANCE for j in range(1, k)):
                return r, k
        return r, ROMBERG_ROWS

    def sweep(self, name, title):
        rule = getattr(self, name)
        lines = [title + "\n\n", "n \tvalue \t\terror \t\n"]
        n = SWEEP_START
        while True:
            value = rule(A, B, n)
            error = abs(value - REFERENCE_VALUE)
            self.doubles[name, "%.0f" % n] = (value, error)
            lines.append("%.0f \t%.8f \t%.8f \n" % (n, value, error))
            n = n + n
            if not n < SWEEP_LIMIT:
                break
        return "".join(lines)

    def romberg_report(self):
        r, rows = self.romberg(A, B)
        lines = []
        for i in range(1, rows + 1):
            for j in range(1, i + 1):
                self.doubles["romberg", str(i), str(j)] = (r[i, j],)
            percent = (abs(r[i, i] - REFERENCE_VALUE) / REFERENCE_VALUE) * 100.0
            self.doubles["romberg_percent_error", str(i)] = (percent,)
            entries = "".join("%.10f \t" % r[i, j] for j in range(1, i + 1))
            lines.append("%d \t%s(%s) \t\n" % (i, entries, general(percent)))
        return "".join(lines)

    def files(self):
        return {
            "Result_1.txt": self.sweep("midpoint", "[ Calculated by Midpoint Method ]"),
            "Result_2.txt": self.sweep("trapezoid", "[ Calculated by Trapezoidal Method ]"),
            "Result_3.txt": self.sweep("simpson", "[ Calculated by Simpson Method ]"),
            "Result_4.txt": self.romberg_report(),
        }


def gauss_legendre_nodes(m):
    """The m-point rule's nodes on [-1, 1], ascending, and weights, each the
    double nearest it: Newton's method on the Legendre polynomial P_m in
    60-digit decimals, from Chebyshev's guesses; weight 2 / ((1 - t^2) P_m'(t)^2)."""
    decimal.getcontext().prec = 60

    def legendre(t):
        p0, p1 = decimal.Decimal(1), t
        for k in range(2, m + 1):
            p0, p1 = p1, ((2 * k - 1) * t * p1 - (k - 1) * p0) / k
        p = p1 if m > 0 else p0
        derivative = m * (t * p - p0) / (t * t - 1)
        return p, derivative

    nodes, weights = [], []
    for k in range(m):
        t = decimal.Decimal(math.cos(math.pi * (k + 0.75) / (m + 0.5)))
        for _ in range(100):
            p, derivative = legendre(t)
            t = t - p / derivative
        if abs(t) < decimal.Decimal("1e-40"):
            t = decimal.Decimal(0)  # the middle node of an odd m
        _, derivative = legendre(t)
        nodes.append(float(t))
        weights.append(float(2 / ((1 - t * t) * derivative * derivative)))
    order = sorted(range(m), key=lambda j: nodes[j])
    return [nodes[j] for j in order], [weights[j] for j in order]


def general(value):
    """%g with the exponent widened to three digits."""
    text = "%g" % value
    mantissa, mark, exponent = text.partition("e")
    if not mark:
        return text
    return "%se%s%03d" % (mantissa, exponent[0], int(exponent[1:]))


def expected(power):
    """The four files and every double, with pow() from power."""
    while True:
        model = Model(power)
        files = model.files()
        if not isinstance(power, TargetPow) or not power.learn():
            return files, model.doubles


def run_session(command):
    with tempfile.TemporaryDirectory() as work:
        subprocess.run(command, input=b"1\n2\n3\n4\n5\n", cwd=work, stdout=subprocess.DEVNULL, check=True)
        files = {}
        for n in range(1, 5):
            name = "Result_%d.txt" % n
            with open(os.path.join(work, name), "rb") as got:
                files[name] = got.read().decode()
        return files


def compare_files(label, expected_files, actual_files, line_end):
    failures = 0
    for name, text in expected_files.items():
        want = text.replace("\n", line_end)
        have = actual_files[name]
        if have == want:
            print("same bytes as the %s: %s" % (label, name))
            continue
        failures += 1
        print("DIFFERENT from the %s: %s" % (label, name))
        for want_line, have_line in zip(want.splitlines(True), have.splitlines(True)):
            if want_line != have_line:
                print("  expected %r\n  written  %r" % (want_line, have_line))
    return failures


def compare_doubles(expected_doubles, printed):
    failures, seen = 0, set()
    for line in printed.splitlines():
        words = line.split()
        if not words:
            continue
        key_length = 2 if words[0] in ("midpoint", "trapezoid", "simpson", "romberg_percent_error") else 3
        key = tuple(words[:key_length])
        values = tuple(float.fromhex(word) for word in words[key_length:])
        seen.add(key)
        want = expected_doubles.get(key)
        if want is None or tuple(bits(v) for v in want) != tuple(bits(v) for v in values):
            failures += 1
            print("DIFFERENT double %s: expected %s, computed %s" % (
                " ".join(key), want and " ".join(v.hex() for v in want), " ".join(v.hex() for v in values)))
    for key in sorted(set(expected_doubles) - seen):
        failures += 1
        print("MISSING double %s" % " ".join(key))
    if not failures:
        print("same bits in all %d doubles" % len(seen))
    return failures


def check(options):
    emulator = options.emulator_arg or []
    power = TargetPow(emulator + [options.pow_oracle]) if options.pow_oracle else math.pow
    files, doubles = expected(power)
    line_end = "\r\n" if options.crlf else "\n"

    written = run_session(emulator + [options.program])
    failures = compare_files("model", files, written, line_end)
    if options.host_bytes:
        failures += compare_files("host model", expected(math.pow)[0], written, line_end)
    if options.doubles:
        printed = subprocess.run(emulator + [options.doubles], stdout=subprocess.PIPE, check=True)
        failures += compare_doubles(doubles, printed.stdout.decode())
    print("%d failed" % failures if failures else "the model and the program agree")
    return 1 if failures else 0


def write(options):
    for name, text in expected(math.pow)[0].items():
        with open(os.path.join(options.directory, name), "w", newline="\n") as out:
            out.write(text)
    return 0


def page(options):
    """The browser test's expectations: the files and some rule values."""
    emulator = options.emulator_arg or []
    power = TargetPow(emulator + [options.pow_oracle]) if options.pow_oracle else math.pow
    rules = {"1": "midpoint", "2": "trapezoid", "3": "simpson"}
    sums = {"5": "left", "6": "right", "7": "lower", "8": "upper"}
    page_rules = {"9": lambda m, n: m.panel_midpoint(A, B, n), "10": lambda m, n: m.newton_cotes(3, A, B, n),
                  "11": lambda m, n: m.newton_cotes(4, A, B, n), "12": lambda m, n: m.mixed_simpson(A, B, n)}
    page_rules.update({str(20 + points): (lambda points: lambda m, n: m.gauss_legendre(points, A, B, n))(points)
                       for points in range(1, 6)})
    while True:
        model = Model(power)
        files = model.files()
        samples = {}
        for sample in options.sample:
            rule, n = sample.split(":")
            value = (model.riemann(sums[rule], A, B, float(n)) if rule in sums
                     else page_rules[rule](model, float(n)) if rule in page_rules
                     else getattr(model, rules[rule])(A, B, float(n)))
            samples[sample] = {"value": repr(value), "printed": "%.8f" % value,
                               "error": "%.8f" % abs(value - REFERENCE_VALUE)}
        if not isinstance(power, TargetPow) or not power.learn():
            break
    json.dump({"files": files, "samples": samples}, sys.stdout)
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    write_command = commands.add_parser("write")
    write_command.add_argument("directory")
    write_command.set_defaults(run=write)
    check_command = commands.add_parser("check")
    check_command.add_argument("--program", required=True)
    check_command.add_argument("--doubles")
    check_command.add_argument("--pow-oracle")
    check_command.add_argument("--emulator-arg", action="append")
    check_command.add_argument("--crlf", action="store_true")
    check_command.add_argument("--host-bytes", action="store_true")
    check_command.set_defaults(run=check)
    page_command = commands.add_parser("page")
    page_command.add_argument("--sample", action="append", default=[])
    page_command.add_argument("--pow-oracle")
    page_command.add_argument("--emulator-arg", action="append")
    page_command.set_defaults(run=page)
    options = parser.parse_args()
    return options.run(options)


if __name__ == "__main__":
    sys.exit(main())
