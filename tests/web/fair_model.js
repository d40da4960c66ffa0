// The browser test's own numbers for the rules the fair comparison adds
// beside the program's: composite Gauss-Legendre from the module's nodes and
// weights, adaptive Simpson (recursive here, where the C++ keeps a stack)
// and Romberg's diagonal, each in doubles with the order of operations that
// the C++ headers state (quadrature/gauss_legendre.hpp, adaptive_simpson.hpp,
// romberg.hpp), so that every double shown can be matched exactly.
"use strict";

// nodes: [[t, w], ...] on [-1, 1], ascending.
function gaussLegendre(f, nodes, a, b, panels) {
  const h = (b - a) / panels;
  const half = h / 2;
  let sum = 0;
  for (let i = 0; i < panels; i++) {
    const centre = (i + 0.5) * h + a;
    let panel = 0;
    for (const [t, w] of nodes) {
      panel = w * f(half * t + centre) + panel;
    }
    sum = panel + sum;
  }
  return half * sum;
}

const ADAPTIVE_MAX_DEPTH = 100;

// { value, evaluations, pieces: [[l, r], ...], stop }, stop "tolerance",
// "depth" or "evaluations".
function adaptiveSimpson(f, a, b, tolerance, most) {
  let evaluations = 0;
  let depthCapped = false;
  let evaluationsCapped = false;
  const accepted = [];
  const at = (x) => {
    evaluations++;
    return f(x);
  };
  const simpson = (l, r, fl, fm, fr) => ((r - l) * ((fl + 4 * fm) + fr)) / 6;
  function refine(l, r, fl, fm, fr, whole, share, depth) {
    if (evaluations + 2 > most) {
      evaluationsCapped = true;
      accepted.push([l, r, whole]);
      return;
    }
    const m = (r - l) / 2 + l;
    const fLeft = at((m - l) / 2 + l);
    const fRight = at((r - m) / 2 + m);
    const left = simpson(l, m, fl, fLeft, fm);
    const right = simpson(m, r, fm, fRight, fr);
    const change = left + right - whole;
    const within = Math.abs(change) <= 15 * share;
    if (within || depth >= ADAPTIVE_MAX_DEPTH) {
      depthCapped = depthCapped || !within;
      accepted.push([l, r, change / 15 + (left + right)]);
      return;
    }
    refine(l, m, fl, fLeft, fm, left, share / 2, depth + 1);
    refine(m, r, fm, fRight, fr, right, share / 2, depth + 1);
  }
  const m = (b - a) / 2 + a;
  const fa = at(a);
  const fm = at(m);
  const fb = at(b);
  refine(a, b, fa, fm, fb, simpson(a, b, fa, fm, fb), tolerance, 0);
  let value = 0;
  for (const [, , part] of accepted) {
    value = part + value;
  }
  return { value, evaluations, pieces: accepted.map(([l, r]) => [l, r]),
    stop: evaluationsCapped ? "evaluations" : depthCapped ? "depth" : "tolerance" };
}

// Romberg's table to the first row whose neighbouring entries agree within
// 1e-9, or to row 49: its diagonal R(k, k).
function rombergDiagonal(f, a, b) {
  return rombergRows(f, a, b, 1e-9, 49).rows.map((row) => row[row.length - 1]);
}

// The rows to the stop at tolerance, and past more after it, up to limit:
// { rows, stop }, stop the row that met the tolerance or the limit's.
function rombergRows(f, a, b, tolerance, limit, past = 0) {
  const length = b - a;
  const rows = [[((f(b) + f(a)) * length) / 2]];
  let stop = 0;
  for (let k = 2; k <= limit && (stop === 0 || k <= stop + past); k++) {
    let sum = 0;
    const panel = length / 2 ** (k - 1);
    for (let i = 1; i <= 2 ** (k - 2); i++) {
      sum = f((2 * i - 1) * panel + a) + sum;
    }
    const above = rows[k - 2];
    const row = [((length / 2 ** (k - 2)) * sum + above[0]) / 2];
    for (let j = 1; j < k; j++) {
      row.push((row[j - 1] - above[j - 1]) / (4 ** j - 1) + row[j - 1]);
    }
    rows.push(row);
    if (stop === 0 && row.some((entry, j) => j > 0 && Math.abs(entry - row[j - 1]) < tolerance)) {
      stop = k;
    }
  }
  return { rows, stop: stop === 0 ? Math.min(limit, rows.length) : stop };
}

// The closed Newton-Cotes rules of degree 3 (Simpson's 3/8) and 4 (Boole)
// as quadrature/newton_cotes.hpp runs them: node i at a + (b - a)(i/n),
// b at i = n, whole-number weights summed left to right, scaled once.
const PANELS = { 3: { end: 1, interior: [3, 3], scale: [3, 8] }, 4: { end: 7, interior: [32, 12, 32], scale: [2, 45] } };
function newtonCotes(f, degree, a, b, n) {
  const { end, interior, scale } = PANELS[degree];
  let sum = 0.0;
  for (let i = 0; i <= n; i++) {
    const k = i % degree;
    const weight = k !== 0 ? interior[k - 1] : i === 0 || i === n ? end : 2 * end;
    sum = weight * f(i === n ? b : (b - a) * (i / n) + a) + sum;
  }
  return (((b - a) * sum) * scale[0]) / (scale[1] * n);
}

module.exports = { gaussLegendre, adaptiveSimpson, rombergDiagonal, rombergRows, newtonCotes };
