// Measured data on the page: the points of a table, the shapes the data
// rules fit to them (quadrature/data_rules.hpp) and the running integral,
// as SVG text; and which rule took which segments, in words. Pure
// functions from the module's answer (typed_data), in the style of
// geometry.js, whose scale and box they share.
import { ticks } from "./geometry.js";
import { tag } from "./render.js";

// The 360 x 240 box of the explorer's picture.
const AREA = { left: 46, right: 340, top: 12, bottom: 212 };
const RULE_NAMES = { trapezoid: "trapezoid", simpson: "Simpson's 1/3", "three-eighths": "Simpson's 3/8" };
const SHAPES = { trapezoid: "a line", simpson: "a parabola", "three-eighths": "a cubic" };
const short = (v) => String(Number(v.toPrecision(4))).replace("-", "\u2212");

// The polynomial through the points ps = [[x, y], ...], in Lagrange's form.
const through = (ps) => (x) => ps.reduce((sum, [xj, yj], j) =>
  sum + ps.reduce((term, [xk], k) => (k === j ? term : (term * (x - xk)) / (xj - xk)), yj), 0);

// A frame over [x_0, x_last] and the values ys, with 0 in them.
function frame(points, ys) {
  const a = points[0][0];
  const b = points[points.length - 1][0];
  const scale = ticks(ys);
  const gx = (x) => AREA.left + ((x - a) / (b - a)) * (AREA.right - AREA.left);
  const gy = (y) => AREA.bottom - ((y - scale.low) / (scale.high - scale.low)) * (AREA.bottom - AREA.top);
  const at = (x, y) => gx(x).toFixed(1) + "," + gy(y).toFixed(1);
  let axes = tag("line", { class: "axis", x1: AREA.left, x2: AREA.right, y1: gy(0).toFixed(1), y2: gy(0).toFixed(1) });
  for (const x of [a, b]) {
    axes += tag("text", { x: gx(x).toFixed(1), y: AREA.bottom + 20, "text-anchor": "middle", class: "x-tick" }, short(x));
  }
  for (const v of scale.values) {
    axes += tag("text", { x: AREA.left - 6, y: (gy(v) + 5).toFixed(1), "text-anchor": "end", class: "y-tick" }, short(v));
  }
  return { gx, gy, at, axes, base: gy(0).toFixed(1) };
}

// The table's points with the scheme's shapes, one class a rule, each
// from its first point to its last along the polynomial it fits.
function dataSvg({ points, scheme }) {
  const { gx, gy, at, axes, base } = frame(points, points.map(([, y]) => y));
  let shapes = "";
  for (const [first, last, rule] of scheme.pieces) {
    const ps = points.slice(first, last + 1);
    const top = through(ps);
    const [x0, x1] = [ps[0][0], ps[ps.length - 1][0]];
    const steps = 12 * (last - first);
    const line = Array.from({ length: steps + 1 }, (_, k) => at(x0 + ((x1 - x0) * k) / steps, top(x0 + ((x1 - x0) * k) / steps)));
    shapes += tag("path", { class: "data-" + rule, d: "M" + gx(x0).toFixed(1) + "," + base + " L" + line.join(" L") + " L" +
      gx(x1).toFixed(1) + "," + base + " Z" });
  }
  const marks = points.map(([x, y], i) => tag("circle", { cx: gx(x).toFixed(1), cy: gy(y).toFixed(1), r: 2.5, "data-i": i }))
    .join("");
  return tag("title", { id: "data-picture-title" }, "The table's " + points.length + " points, with the shape each rule of " +
    "the scheme fits") + tag("g", { class: "data-shapes" }, shapes) + tag("g", { class: "nodes" }, marks) + axes;
}

// The running integral from the first x: the scheme's through each point
// (inside a parabola or a cubic, the trapezoid's share), and the
// trapezoid's, dashed.
function runningSvg({ points, trapezoid, scheme }) {
  const { at, axes } = frame(points, [...trapezoid.running, ...scheme.running]);
  const line = (running, attributes) => tag("polyline", Object.assign({ points: points.map(([x], i) => at(x, running[i])).join(" ") },
    attributes));
  return tag("title", { id: "data-running-title" }, "The running integral from the first x: the scheme's, and the " +
    "trapezoid's dashed") + line(scheme.running, { class: "running" }) + line(trapezoid.running, { class: "running trapezoid" }) +
    axes;
}

// Which rule took which segments, in a sentence a piece, merging the
// pieces of one rule that follow each other: "Segments 2 to 3, x from
// 0.12 to 0.32: Simpson's 1/3 (a parabola a pair)."
function piecesWords(points, pieces) {
  const runs = [];
  for (const [first, last, rule] of pieces) {
    const run = runs[runs.length - 1];
    if (run && run.rule === rule && run.last === first && rule !== "three-eighths") {
      run.last = last;
    } else {
      runs.push({ first, last, rule });
    }
  }
  return runs.map(({ first, last, rule }) => (last - first === 1 ? "Segment " + (first + 1) : "Segments " + (first + 1) +
    " to " + last) + ", x from " + short(points[first][0]) + " to " + short(points[last][0]) + ": " + RULE_NAMES[rule] +
    " (" + SHAPES[rule] + (rule === "simpson" ? " a pair" : rule === "trapezoid" ? " a segment" : " over three") + ").");
}

export { dataSvg, runningSvg, piecesWords, RULE_NAMES };
