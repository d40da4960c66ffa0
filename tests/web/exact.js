// The browser test's own numbers, computed apart from the page: the
// composite rules in doubles as the program's C++ runs them, their sums node
// by node, and each rule's errors taken apart in exact rational arithmetic
// (BigInt), for the program's polynomial and for 4/(1 + x^2).
"use strict";

// ---- Doubles ----------------------------------------------------------------

// The composite rules over f as the program's C++ runs them
// (quadrature/composite_rules.hpp): x advanced by repeated addition of h,
// each sum in its order. nodes(rule, f, a, b, n) lists the [x, f(x)] each
// takes, in its order; value(...) is the double it returns.
function nodes(rule, f, a, b, n) {
  const h = (b - a) / n;
  const taken = [];
  if (rule === 1) {
    let x = a + h;
    do {
      taken.push([x, f(x)]);
      x = 2.0 * h + x;
    } while (x < b);
  } else if (rule === 2) {
    let x = a;
    taken.push([x, f(x)]);
    x = x + h;
    for (let i = 0; i < n - 1; i++) {
      taken.push([x, f(x)]);
      x = x + h;
    }
    taken.push([b, f(b)]);
  } else {
    let x = a;
    taken.push([x, f(x)]);
    x = x + h;
    while (b - 2.0 * h > x) {
      taken.push([x, f(x)]);
      x = x + h;
      taken.push([x, f(x)]);
      x = x + h;
    }
    taken.push([x, f(x)]);
    taken.push([b, f(b)]);
  }
  return taken;
}

// The weights of the rule's sum, in the order it takes its nodes.
function weights(rule, count) {
  return Array.from({ length: count }, (_, k) =>
    (rule === 1 || k === 0 || k === count - 1 ? 1 : rule === 2 ? 2 : k % 2 === 1 ? 4 : 2));
}

// The running sums and the value, from the f taken, as the C++ adds them.
function sums(rule, a, b, n, values) {
  const w = weights(rule, values.length);
  const partial = [];
  let sum = 0.0;
  values.forEach((fx, k) => {
    sum = rule === 1 ? fx + sum : k === 0 ? fx : w[k] * fx + sum;
    partial.push(sum);
  });
  const value = rule === 1 ? (((b - a) * sum) * 2.0) / n : rule === 2 ? ((b - a) * sum) / (2.0 * n) : ((b - a) * sum) / (3.0 * n);
  return { weights: w, partial, value };
}

const value = (rule, f, a, b, n) => sums(rule, a, b, n, nodes(rule, f, a, b, n).map(([, fx]) => fx)).value;

// The left, right, lower and upper sums (kind 1 to 4) as the C++ runs them
// (quadrature/riemann_sums.hpp): f at the nodes x0 = a, x + h stepped,
// the last node b itself; each panel's height from its two ends; the sum in
// the panels' order, then times (b - a) / n.
function riemann(kind, f, a, b, n) {
  const h = (b - a) / n;
  const at = [];
  let x = a;
  for (let i = 0; i < n; i++) {
    at.push(f(x));
    x = x + h;
  }
  at.push(f(b));
  let sum = 0.0;
  for (let i = 0; i < n; i++) {
    const [left, right] = [at[i], at[i + 1]];
    sum = (kind === 1 ? left : kind === 2 ? right : kind === 3 ? Math.min(left, right) : Math.max(left, right)) + sum;
  }
  return ((b - a) * sum) / n;
}

// ---- Exact rationals ----------------------------------------------------------

const gcd = (a, b) => {
  a = a < 0n ? -a : a;
  b = b < 0n ? -b : b;
  while (b) {
    [a, b] = [b, a % b];
  }
  return a;
};

function ratio(num, den) {
  if (den < 0n) {
    num = -num;
    den = -den;
  }
  const g = gcd(num, den) || 1n;
  return { num: num / g, den: den / g };
}

// Over one denominator, a sum needs no reduction: the nodes of a polynomial
// share one.
const add = (p, q) => (p.den === q.den ? { num: p.num + q.num, den: p.den } : ratio(p.num * q.den + q.num * p.den, p.den * q.den));
const sub = (p, q) => ratio(p.num * q.den - q.num * p.den, p.den * q.den);
const mul = (p, q) => ratio(p.num * q.num, p.den * q.den);
const whole = (k) => ({ num: BigInt(k), den: 1n });

// The exact value of a double.
function fromDouble(x) {
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, x);
  const bits = view.getBigUint64(0);
  const negative = bits >> 63n === 1n;
  const exponent = Number((bits >> 52n) & 0x7ffn);
  let mantissa = bits & ((1n << 52n) - 1n);
  let power = -1074;
  if (exponent !== 0) {
    mantissa |= 1n << 52n;
    power = exponent - 1075;
  }
  mantissa = negative ? -mantissa : mantissa;
  return power >= 0 ? ratio(mantissa << BigInt(power), 1n) : ratio(mantissa, 1n << BigInt(-power));
}

// A decimal literal, exactly: "0.2" is 1/5.
function fromDecimal(text) {
  const [digits, exponent] = text.toLowerCase().split("e");
  const [int, fraction = ""] = digits.split(".");
  let r = ratio(BigInt(int + fraction), 10n ** BigInt(fraction.length));
  const e = Number(exponent || 0);
  return e >= 0 ? mul(r, whole(10n ** BigInt(e))) : ratio(r.num, r.den * 10n ** BigInt(-e));
}

const bits = (v) => (v < 0n ? -v : v).toString(2).length;

// The double nearest a rational (to within an ulp: enough for a check).
function toDouble({ num, den }) {
  if (num === 0n) {
    return 0;
  }
  const shift = bits(num) - bits(den) - 64;
  const q = shift >= 0 ? num / (den << BigInt(shift)) : (num << BigInt(-shift)) / den;
  return Number(q) * 2 ** shift;
}

// ---- Each rule's errors, taken apart ------------------------------------------

// The rule at exact nodes a + i h, h = (b - a) / n, over f given exactly at
// node i: the rational the 50-digit rule approaches.
function exactRule(rule, fAt, a, b, n) {
  const h = ratio((b.num * a.den - a.num * b.den), a.den * b.den * BigInt(n));
  let sum = { num: 0n, den: fAt(0).den };
  if (rule === 1) {
    for (let i = 1; i < n; i += 2) {
      sum = add(sum, fAt(i));
    }
    return mul(mul(ratio(sum.num, sum.den), h), whole(2));
  }
  for (let i = 0; i <= n; i++) {
    const w = i === 0 || i === n ? 1 : rule === 2 ? 2 : i % 2 === 1 ? 4 : 2;
    const v = fAt(i);
    sum = add(sum, { num: BigInt(w) * v.num, den: v.den });
  }
  return mul(ratio(sum.num, sum.den), ratio(h.num, h.den * BigInt(rule === 2 ? 2 : 3)));
}

// A polynomial with decimal coefficients (lowest power first) on [0, b],
// b the decimal text typed, taken exactly as the page takes its integral
// (0.8 is 4/5, not the double nearest it): its value at node i of n, over
// one denominator for all i, and its integral.
function polynomial(coefficients, b) {
  const c = coefficients.map(fromDecimal);
  const end = fromDecimal(b);
  const degree = c.length - 1;
  const common = c.reduce((l, ck) => (l * ck.den) / gcd(l, ck.den), 1n);
  const scaled = c.map((ck) => (ck.num * common) / ck.den);
  // x_i = i E / (n D): p(x_i) = sum c_k (i E)^k (n D)^(K - k) / (L (n D)^K).
  const at = (n) => {
    const step = BigInt(n) * end.den;
    const den = common * step ** BigInt(degree);
    return (i) => {
      const x = BigInt(i) * end.num;
      let num = 0n;
      for (let k = degree; k >= 0; k--) {
        num = num * x + scaled[k] * step ** BigInt(degree - k);
      }
      return { num, den };
    };
  };
  const integral = c.reduce((acc, ck, k) => {
    let power = end;
    for (let j = 0; j < k; j++) {
      power = mul(power, end);
    }
    return add(acc, mul(ck, ratio(power.num, power.den * BigInt(k + 1))));
  }, whole(0));
  return { a: whole(0), b: end, at, integral, double: (x) => c.reduceRight((acc, ck) => acc * x + toDouble(ck), 0) };
}

// 4/(1 + x^2) on [0, 1], whose integral is pi, given to 50 decimals.
const PI_DIGITS = "3.14159265358979323846264338327950288419716939937510";
const quarterCircle = {
  a: whole(0),
  b: whole(1),
  at: (n) => (i) => ratio(4n * BigInt(n) * BigInt(n), BigInt(n) * BigInt(n) + BigInt(i) * BigInt(i)),
  integral: fromDecimal(PI_DIGITS),
};

// The page's split at n: truncation = integral - the rule at exact nodes
// over the interval as typed, rounding = that rule - the double the program
// computes, the rounding of the ends included; as doubles.
function split(problem, rule, n, double) {
  const exact = exactRule(rule, problem.at(n), problem.a, problem.b, n);
  return { truncation: toDouble(sub(problem.integral, exact)), rounding: toDouble(sub(exact, fromDouble(double))) };
}

// Each rule's leading error term c / n^p from f's derivatives at the ends:
// the program's mid-point rule is the textbook one with n/2 panels of
// width 2h, so c = (b - a)^2 |f'(b) - f'(a)| / 6; the trapezoid's is half
// that; Simpson's (b - a)^4 |f'''(b) - f'''(a)| / 180.
const leadingTerms = (length, dfChange, d3fChange) => ({
  midpoint: (length ** 2 * Math.abs(dfChange)) / 6,
  trapezoid: (length ** 2 * Math.abs(dfChange)) / 12,
  simpson: (length ** 4 * Math.abs(d3fChange)) / 180,
});

// ---- Measured data ----------------------------------------------------------

// The data rules as their C++ runs them (quadrature/data_rules.hpp): each
// piece's value from its width and its ends' and inside points' y, added
// left to right; the scheme's runs of segments equal to within 1e-9 of the
// larger, Simpson's 1/3 on their pairs and the 3/8 rule on the last three of
// an odd run, the trapezoid on a run of one. Each piece: [first, last, rule].
function dataPiece(x, y, first, segments, rule) {
  const last = first + segments;
  const width = x[last] - x[first];
  return rule === "trapezoid" ? (width * (y[first] + y[last])) / 2.0
    : rule === "simpson" ? (width * ((y[first] + 4.0 * y[first + 1]) + y[last])) / 6.0
      : (width * (((y[first] + 3.0 * y[first + 1]) + 3.0 * y[first + 2]) + y[last])) / 8.0;
}

function dataRules(x, y) {
  let trapezoid = 0.0;
  for (let i = 0; i + 1 < x.length; i++) {
    trapezoid = dataPiece(x, y, i, 1, "trapezoid") + trapezoid;
  }
  const pieces = [];
  let scheme = 0.0;
  const add = (first, segments, rule) => {
    scheme = dataPiece(x, y, first, segments, rule) + scheme;
    pieces.push([first, first + segments, rule]);
  };
  const equal = (h, k) => Math.abs(h - k) <= 1e-9 * Math.max(Math.abs(h), Math.abs(k));
  for (let start = 0; start + 1 < x.length;) {
    let end = start + 1;
    while (end + 1 < x.length && equal(x[end + 1] - x[end], x[start + 1] - x[start])) {
      end++;
    }
    if (end - start === 1) {
      add(start, 1, "trapezoid");
    } else {
      const pairsEnd = (end - start) % 2 === 0 ? end : end - 3;
      for (let i = start; i < pairsEnd; i += 2) {
        add(i, 2, "simpson");
      }
      if (pairsEnd < end) {
        add(pairsEnd, 3, "three-eighths");
      }
    }
    start = end;
  }
  return { trapezoid, scheme, pieces };
}

module.exports = { dataRules, nodes, weights, sums, value, riemann, fromDouble, toDouble, polynomial, quarterCircle, PI_DIGITS, split,
  leadingTerms };
