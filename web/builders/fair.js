// The fair comparison's other rules beside the program's three: composite
// Gauss-Legendre, adaptive Simpson and Romberg's diagonal, their values
// from a typed module (typed_entry.cpp) and their errors against
// evaluations of f. Pure functions from the module's texts to data, SVG
// and HTML, in the style of render.js, shared by the build step
// (prerender.js), the page and its worker.
import { FACTS } from "./facts.js";
import * as render from "./render.js";

const { tag, escape, signed, round, RULES } = render;
const notComputed = (reason, columns) => tag("td", { class: "refused", colspan: columns }, escape("not computed: " + reason));

// Composite Gauss-Legendre with 2 to 5 points a panel, at 1, 2, 4, ...
// panels; adaptive Simpson at tolerances 10^-1 to 10^-13, each run capped
// at ADAPTIVE_SWEEP_EVALUATIONS values of f (the picture ends before);
// Romberg's diagonal R(k, k), row k taking 2^(k-1) + 1 values of f. As many
// evaluations as the picture spans: FAIR_MOST_EVALUATIONS.
const GAUSS_POINTS = [2, 3, 4, 5];
const FAIR_MOST_EVALUATIONS = 12000;
const GAUSS_MOST_PANELS = FACTS.maxN;
const ADAPTIVE_TOLERANCES = Array.from({ length: 13 }, (_, i) => Number("1e-" + (i + 1)));
const ADAPTIVE_SWEEP_EVALUATIONS = 16384;
const ADAPTIVE_ONE_RUN_EVALUATIONS = FACTS.adaptiveMostEvaluations;
// The explorer's Simpson 3/8 and Boole rules (quadrature/newton_cotes.hpp)
// at n from their fewest, doubling, as far as the picture spans: beside the
// program's three on either axis.
const NEWTON_COTES_SERIES = [
  { key: "three-eighths", rule: 10, fewest: 3, label: "Simpson 3/8", short: "3/8", colour: "#4a6b00", marker: "diamond" },
  { key: "boole", rule: 11, fewest: 4, label: "Boole", short: "B", colour: "#8a0045", marker: "cross" },
];
// Each Gauss-Legendre m its own colour and marker, 3:1 or more on white.
const GAUSS_STYLES = [["#6b2fa0", "diamond"], ["#a3306b", "circle"], ["#6b5200", "square"], ["#2f4fa0", "triangle"]];
const FAIR_SERIES = GAUSS_POINTS.map((m, i) => ({ key: "gauss" + m, label: "Gauss\u2013Legendre, " + m + " points",
  short: String(m), colour: GAUSS_STYLES[i][0], marker: GAUSS_STYLES[i][1] })).concat([
  { key: "adaptive", label: "adaptive Simpson", short: "A", colour: "#00727a", marker: "cross" },
  { key: "romberg", label: "Romberg", short: "R", colour: "#1d2330", marker: "square" },
]).concat(NEWTON_COTES_SERIES.map((series) => Object.assign({ short: series.short, colour: series.colour, marker: series.marker },
  series)));
// The true error the table asks each method for: the student's, from
// FAIR_TARGETS, FAIR_TARGET at first.
const FAIR_TARGET = 1e-10;
const FAIR_TARGETS = [1e-6, 1e-8, 1e-10, 1e-12];
// A power of ten in HTML and in plain text.
const power = (target) => "10" + tag("sup", {}, "\u2212" + String(-Math.round(Math.log10(target))));
const plain = (target) => "10" + render.superscript(Math.round(Math.log10(target)));

// The other rules' values over the problem set in a typed module, through
// ask(name, ...numbers) -> its answer (answers.js), and Romberg's
// diagonal, R[k][k] for k = 1, 2, ..., from method 4's answer (none where
// it did not run). Each series: { key, rows: [{ evaluations, value, ... }] }
// or { key, refused }.
function fairData(ask, diagonal, romberg = {}) {
  const series = GAUSS_POINTS.map((m) => {
    const rows = [];
    for (let panels = 1; panels <= GAUSS_MOST_PANELS && m * panels <= FAIR_MOST_EVALUATIONS; panels *= 2) {
      const answer = ask("typed_gauss_legendre", m, panels);
      if (answer.refused !== undefined) {
        return { key: "gauss" + m, refused: answer.refused };
      }
      rows.push({ panels, evaluations: m * panels, value: answer.value });
    }
    return { key: "gauss" + m, rows };
  });
  const adaptive = { key: "adaptive", rows: [] };
  for (const tolerance of ADAPTIVE_TOLERANCES) {
    const run = ask("typed_adaptive_simpson", tolerance, ADAPTIVE_SWEEP_EVALUATIONS);
    if (run.refused !== undefined) {
      adaptive.refused = run.refused;
      break;
    }
    if (run.stop === "evaluations") {
      if (adaptive.rows.length === 0) {
        adaptive.refused = "it reached its cap of " + ADAPTIVE_SWEEP_EVALUATIONS + " evaluations of f without " +
          "meeting even its loosest tolerance, " + plain(tolerance);
      }
      break; // past the picture, and so are the tolerances after it
    }
    adaptive.rows.push({ tolerance, evaluations: run.evaluations, value: run.value, stop: run.stop });
  }
  series.push(adaptive);
  for (const { key, rule, fewest } of NEWTON_COTES_SERIES) {
    const rows = [];
    let refused;
    for (let n = fewest; n <= FACTS.maxN && n + 1 <= FAIR_MOST_EVALUATIONS && refused === undefined; n *= 2) {
      const answer = ask("typed_rule_sample", rule, n);
      refused = answer.refused;
      rows.push({ n, evaluations: n + 1, value: answer.double });
    }
    series.push(refused !== undefined ? { key, refused } : { key, rows });
  }
  // Romberg's own stop, or why it did not run (method 4's answer).
  series.push(romberg.refused !== undefined ? { key: "romberg", refused: romberg.refused }
    : { key: "romberg", stop: romberg.stop ?? null, rows: diagonal.map((value, k) => ({ evaluations: 2 ** k + 1, value })) });
  return series;
}

// A marker of the other rules: a diamond, a cross or a square.
function marker(shape, x, y, attributes) {
  if (shape === "diamond") {
    const points = [[x, y - 4.5], [x + 4.5, y], [x, y + 4.5], [x - 4.5, y]].map((p) => p.map(round).join(",")).join(" ");
    return tag("polygon", Object.assign({ points }, attributes));
  }
  if (shape === "cross") {
    const [left, right, up, down] = [x - 4, x + 4, y - 4, y + 4].map(round);
    return tag("path", Object.assign({ d: "M" + left + "," + up + "L" + right + "," + down + "M" + left + "," + down + "L" +
      right + "," + up, "stroke-width": 2 }, attributes));
  }
  return render.marker(shape, x, y, attributes);
}

// Labels beside their series' first points, each moved as little as it
// takes to clear the ones placed before it: the first points of the
// Gauss-Legendre series lie close together. A label ends LABEL_GAP left of
// its point or starts LABEL_GAP right of it, on its point's row or a row
// up or down inside the plot, the nearest that is clear; it is as wide as
// its text, CHARACTER_WIDTH a character at the labels' size.
const LABEL_GAP = 7;
const CHARACTER_WIDTH = 9;
const LABEL_HEIGHT = 14;
function spreadLabels(labels, plot) {
  const placed = [];
  const clear = ({ left, right, y }) => left >= plot.left && right <= plot.right && placed.every((box) =>
    box.right <= left || box.left >= right || Math.abs(box.y - y) >= LABEL_HEIGHT);
  for (const { x, y, text } of labels) {
    const width = CHARACTER_WIDTH * text.length;
    const tries = [];
    for (const k of [0, 1, -1, 2, -2, 3, -3, 4, -4, 5, -5, 6, -6, 7, -7, 8, -8]) {
      const at = y + k * LABEL_HEIGHT;
      if (at >= plot.top + 5 && at <= plot.bottom - 4) {
        tries.push({ left: x - LABEL_GAP - width, right: x - LABEL_GAP, y: at, x: x - LABEL_GAP, anchor: "end" },
          { left: x + LABEL_GAP, right: x + LABEL_GAP + width, y: at, x: x + LABEL_GAP, anchor: "start" });
      }
    }
    placed.push(tries.find(clear) ?? tries[0] ?? { left: x, right: x, y, x, anchor: "end" });
  }
  return placed;
}

// The other rules for the convergence picture against evaluations of f
// (render.convergenceSvg's overlay): each series' true errors, exact zeros
// left out, as thin lines under the program's rules, each named at its
// first point by its short name (m for Gauss-Legendre, A, R, 3/8, B); on
// the n axis, the Simpson 3/8 and Boole rules alone.
function overlay(fair, problem, axis = "evaluations") {
  const series = FAIR_SERIES.filter((style) => axis === "evaluations" || style.rule !== undefined).map((style) => {
    const found = fair.find((item) => item.key === style.key) || { rows: [] };
    const list = (found.rows || []).map((row) => ({ n: axis === "n" ? row.n : row.evaluations, value: row.value,
      error: Math.abs(problem.exact - row.value) })).filter((p) => p.error > 0 && Number.isFinite(p.error));
    return { style, list };
  }).filter((s) => s.list.length > 0);
  const svg = (frame) => {
    const at = (p) => [round(frame.xAt(p.n)), round(frame.yOf(p.error))];
    const labels = spreadLabels(series.map(({ style, list }) => {
      const [x, y] = at(list[0]);
      return { x, y, text: style.short };
    }), frame.plot);
    return series.map(({ style, list }, i) => {
      let content = tag("polyline", { points: list.map((p) => at(p).join(",")).join(" ") });
      for (const p of list) {
        const [x, y] = at(p);
        content += marker(style.marker, x, y, { "data-evaluations": p.n, "data-value": String(p.value),
          "data-error": p.error.toExponential(2) });
      }
      const label = labels[i];
      content += tag("text", { x: round(label.x), y: round(label.y + 4), "text-anchor": label.anchor, class: "fair-label",
        stroke: "none" }, escape(style.short));
      return tag("g", { class: "fair-series", "data-series": style.key, stroke: style.colour, fill: style.colour },
        tag("title", {}, escape(style.label)) + content);
    }).join("");
  };
  return { errors: series.flatMap((s) => s.list.map((p) => p.error)), svg };
}

// The fewest evaluations of f with which each method's true error is the
// target or less, within its sweep: the three rules, Romberg's diagonal,
// Gauss-Legendre and adaptive Simpson. Where a method does not reach it,
// what happened: Romberg's own stop with its error, or the best any of its
// runs did; where it did not run, why.
function missed(line, problem) {
  if (!Number.isFinite(problem.exact)) {
    return "not measured: no integral is known to measure its error against";
  }
  const errors = line.rows.map((row) => ({ row, error: Math.abs(problem.exact - row.value) }))
    .filter(({ error }) => Number.isFinite(error));
  if (errors.length === 0) {
    return "not computed: no value of it is finite";
  }
  const best = errors.reduce((at, e) => (e.error < at.error ? e : at));
  const last = line.rows[line.rows.length - 1];
  if (line.stop) {
    const error = Math.abs(problem.exact - last.value);
    return (line.stop.converged ? "stopped by its " + plain(FACTS.rombergTolerance) + " rule" : "stopped at its row limit") +
      " after " + last.evaluations + " evaluations, error " + error.toExponential(1).replace(/-/g, "\u2212") +
      (best.error < error ? "; its best, " + best.error.toExponential(1).replace(/-/g, "\u2212") + ", at " + best.row.at : "");
  }
  return "not reached with up to " + last.evaluations + " evaluations; its best error " +
    best.error.toExponential(1).replace(/-/g, "\u2212") + ", at " + best.row.at;
}

function fairTable(errors, fair, problem, target = FAIR_TARGET) {
  const fewest = (rows) => {
    const reached = rows.filter((row) => Math.abs(problem.exact - row.value) <= target);
    return reached.length === 0 ? null : reached.reduce((best, row) => (row.evaluations < best.evaluations ? row : best));
  };
  const lines = RULES.map((rule) => ({ label: rule.label, refused: (errors.refused || {})[rule.key],
    rows: (errors[rule.key] || []).map((row) => ({ evaluations: rule.evaluations(row.n), value: row.value, at: "n = " + row.n })) }));
  for (const style of FAIR_SERIES) {
    const found = fair ? fair.find((item) => item.key === style.key) : undefined;
    lines.push({ label: style.label, refused: found ? found.refused : "still being computed", stop: found && found.stop,
      rows: found && found.rows ? found.rows.map((row) => Object.assign({ at: row.n ? "n = " + row.n
        : row.panels ? row.panels + (row.panels === 1 ? " panel" : " panels")
        : row.tolerance ? "tolerance " + row.tolerance.toExponential(0) : "row " + Math.round(Math.log2(row.evaluations - 1) + 1) },
      row)) : [] });
  }
  const head = tag("tr", {}, tag("th", { scope: "col" }, "method") + tag("th", { scope: "col" }, "evaluations") +
    tag("th", { scope: "col" }, "at") + tag("th", { scope: "col" }, "true error"));
  const body = lines.map((line) => {
    const best = line.refused === undefined ? fewest(line.rows) : null;
    const cells = line.refused !== undefined ? notComputed(line.refused, 3)
      : best === null ? tag("td", { colspan: 3 }, escape(missed(line, problem)))
      : tag("td", { "data-value": String(best.value) }, String(best.evaluations)) + tag("td", {}, escape(best.at)) +
        tag("td", {}, signed(problem.exact - best.value));
    return tag("tr", {}, tag("th", { scope: "row" }, escape(line.label)) + cells);
  }).join("");
  // The target is absolute: say where the integral's own size makes it
  // mean little, below it or so large that its doubles are farther apart.
  const size = Math.abs(problem.exact);
  // The doubles' spacing at the integral, 2^exponent, from size's binade
  // 2^e <= size < 2^(e + 1), which log2's rounding can miss by one.
  // At a power of two the doubles below are half as far apart.
  let e = Math.floor(Math.log2(size));
  e += 2 ** e > size ? -1 : 2 ** (e + 1) <= size ? 1 : 0;
  const exponent = e - (2 ** e === size ? 53 : 52);
  const caveat = !(size > 0 && Number.isFinite(size)) ? ""
    : size <= target ? ". The integral itself is smaller than that: any value near 0 meets it"
    : 2 ** exponent > target ? ". The doubles next to the integral are at least " + (exponent >= 0 ? String(2 ** exponent)
      : "2" + render.superscript(exponent)) + " from it: only a value that is the integral's own double meets it"
    : "";
  return tag("caption", {}, "Fewest evaluations of f to a true error of " + power(target) + " or less" + caveat) +
    tag("thead", {}, head) + tag("tbody", {}, body);
}

export { GAUSS_POINTS, ADAPTIVE_TOLERANCES, ADAPTIVE_ONE_RUN_EVALUATIONS, FAIR_SERIES, FAIR_TARGET, FAIR_TARGETS, fairData,
  overlay, fairTable };
