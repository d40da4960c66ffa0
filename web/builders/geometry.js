// The explorer's picture of one rule at one n, and its node-by-node table:
// pure functions from f's values to SVG and HTML text, shared by the page
// and its worker (for the constants), in the style of render.js.
//
// The picture: f over [a, b] with the rule's rectangles, trapezoids or
// parabolas, the points where the rule takes f, and, between each shape and
// f, where the shape over- or under-estimates. Shapes are drawn one by one
// up to MAX_DRAWN_PANELS; past that they would be narrower than the line
// that outlines them, and the region they fill is drawn as one.
import { FACTS, notFiniteName } from "./facts.js";
import * as render from "./render.js";

const { tag, RULES, explorerRule, isSum, ruleName } = render;

// f is drawn through CURVE_POINTS + 1 even steps, fine enough to show
// where each of the shaded shapes leaves it.
const CURVE_POINTS = 320;
const MAX_DRAWN_PANELS = 256;
const MAX_SHADED_PANELS = 64;
const TRACED_MAX_N = FACTS.tracedMaxN;

// The 360 x 240 box of index.html.
const AREA = { left: 46, right: 340, top: 12, bottom: 212 };
const WIDTH = AREA.right - AREA.left;

// The point i of n even steps across [a, b]: a + (b - a) i / n, or, where
// (b - a) i passes the largest double, a + (b - a) (i / n), which does not.
const stepAt = (a, b, i, n) => {
  const product = (b - a) * i;
  return a + (Number.isFinite(product) ? product / n : (b - a) * (i / n));
};

// A tick's or an end's label: three significant digits.
const short = (v) => String(Number(v.toPrecision(3))).replace("-", "\u2212");

// The vertical scale of f's picture: from f's least to its greatest finite
// value, with 0 in it, rounded out to a step of 1, 2 or 5 times a power of
// ten, and the values of its ticks, at most MAX_TICKS. For any ys, every
// number of it is finite and low < high: an end that rounding out would
// carry past the largest double stays at f's own, and a span under
// MIN_SPAN, too fine to step through in doubles, is drawn as one of 1.
const MAX_TICKS = 12;
const MIN_SPAN = 1e-306;
function ticks(ys) {
  const finite = ys.filter(Number.isFinite);
  const low = Math.min(0, ...finite);
  let high = Math.max(0, ...finite);
  if (!(high - low >= MIN_SPAN)) {
    high = low + 1;
  }
  // A third of the span, taken in thirds where the span passes the largest double.
  const rough = Number.isFinite(high - low) ? (high - low) / 3 : high / 3 - low / 3;
  const unit = 10 ** Math.floor(Math.log10(rough));
  const step = [1, 2, 5, 10].map((m) => m * unit).find((size) => size >= rough && Number.isFinite(size)) || unit;
  const values = [];
  for (let k = Math.floor(low / step); k <= Math.ceil(high / step) && values.length < MAX_TICKS; k++) {
    if (Number.isFinite(k * step)) {
      values.push(k * step);
    }
  }
  return { low: Math.min(low, values[0]), high: Math.max(high, values[values.length - 1]), values };
}

// How far v is from low on the way to high, as a share of the way, for any
// finite ends: in halves where the way passes the largest double.
const share = (v, low, high) =>
  (Number.isFinite(high - low) ? (v - low) / (high - low) : (v / 2 - low / 2) / (high / 2 - low / 2));

// A Riemann sum's rectangle over the panel from node i: as high as f at
// its left or right end, or the smaller or larger of the two.
function sumHeight(rule, nodes, i) {
  const [left, right] = [nodes[i], nodes[i + 1]];
  const { key } = explorerRule(rule);
  return key === "left" ? left : key === "right" ? right : key === "lower" ? Math.min(left, right) : Math.max(left, right);
}

// The shape's top over one panel: the rectangle's level, the chord, or the
// parabola through the panel's three nodes.
function shapeTop(rule, x0, h, f) {
  const { key } = explorerRule(rule);
  if (isSum(rule)) {
    return () => sumHeight(rule, f, 0);
  }
  if (key === "midpoint") {
    return () => f[1];
  }
  if (key === "trapezoid") {
    return (x) => f[0] + ((f[1] - f[0]) * (x - x0)) / h;
  }
  return (x) => {
    const t = (x - x0) / h; // 0, 1, 2 at the nodes
    return (f[0] * (t - 1) * (t - 2)) / 2 - f[1] * t * (t - 2) + (f[2] * t * (t - 1)) / 2;
  };
}

// The regions where a shape lies above f (over) and below it (under), as
// path data, from f at the curve's points inside each panel and at its
// nodes; each region split where the shape crosses f.
function shading(rule, a, b, n, ys, nodes, at) {
  const h = (b - a) / n;
  const step = (b - a) / CURVE_POINTS;
  const paths = { over: "", under: "" };
  const width = n / explorerRule(rule).panels(n); // nodes a panel spans
  for (let i = 0; i + width <= n; i += width) {
    const x0 = a + i * h;
    const top = shapeTop(rule, x0, h, nodes.slice(i, i + width + 1));
    const points = [];
    for (let j = 0; j <= width; j++) {
      points.push([a + (i + j) * h, nodes[i + j]]);
    }
    for (let k = Math.ceil((x0 - a) / step); a + k * step < x0 + width * h; k++) {
      if (a + k * step > x0) {
        points.push([a + k * step, ys[k]]);
      }
    }
    points.sort((p, q) => p[0] - q[0]);
    if (!points.every(([, y]) => Number.isFinite(y))) {
      continue;
    }
    let run = null;
    const close = () => {
      if (run !== null && run.top.length > 1) {
        const ring = run.top.concat(run.f.reverse()).map(([x, y]) => at(x, y));
        paths[run.over ? "over" : "under"] += "M" + ring.join(" L") + " Z";
      }
      run = null;
    };
    let previous = null;
    for (const [x, y] of points) {
      const d = top(x) - y;
      if (previous !== null && previous.d !== 0 && Math.sign(d) !== Math.sign(previous.d)) {
        // The shape crosses f: the region ends there, and the next starts.
        const t = previous.d / (previous.d - d);
        const cross = d === 0 ? [x, y] : [previous.x + t * (x - previous.x), previous.y + t * (y - previous.y)];
        run.top.push(cross);
        run.f.push(cross);
        close();
        if (d !== 0) {
          run = { over: d > 0, top: [cross], f: [cross] };
        }
      }
      if (d !== 0) {
        if (run === null) {
          run = { over: d > 0, top: [], f: [] };
          if (previous !== null) {
            run.top.push([previous.x, previous.y]);
            run.f.push([previous.x, previous.y]);
          }
        }
        run.top.push([x, top(x)]);
        run.f.push([x, y]);
      }
      previous = { x, y, d };
    }
    close();
  }
  return paths;
}

// The x axis at y = 0, a, the middle and b under the picture (labelBelow
// under its bottom), and the y scale's values at its left.
function axisAndTicks(a, b, scale, gx, gy, base, labelBelow) {
  let out = tag("line", { class: "axis", x1: AREA.left, x2: AREA.right, y1: base, y2: base });
  for (const v of [a, stepAt(a, b, 1, 2), b]) {
    out += tag("text", { x: gx(v).toFixed(1), y: AREA.bottom + labelBelow, "text-anchor": "middle", class: "x-tick" }, short(v));
  }
  for (const v of scale.values) {
    out += tag("text", { x: AREA.left - 6, y: (gy(v) + 5).toFixed(1), "text-anchor": "end", class: "y-tick" }, short(v));
  }
  return out;
}

// f over [a, b] with rule at n. ys: f at CURVE_POINTS + 1 even steps,
// drawn where finite; nodes: f at a + i h, i = 0 to n, when the shapes are
// drawn one by one, else null; n: null when there is nothing to show for
// the rule (n refused, or the rule cannot run), and only f is drawn. The
// vertical scale is the curve's, with 0 in it; shapes beyond it are cut.
function geometrySvg({ a, b, ys, rule, n, nodes }) {
  const scale = ticks(ys);
  const gx = (x) => AREA.left + ((x - a) / (b - a)) * WIDTH;
  const gy = (y) => AREA.bottom - share(y, scale.low, scale.high) * (AREA.bottom - AREA.top);
  const at = (x, y) => gx(x).toFixed(1) + "," + gy(y).toFixed(1);
  const base = gy(0).toFixed(1);
  const curveX = (i) => stepAt(a, b, i, CURVE_POINTS);
  const described = explorerRule(rule);
  const panels = n === null ? 0 : described.panels(n);
  const h = n === null ? 0 : (b - a) / n;
  const x = (i) => a + i * h;
  const drawn = (...values) => values.every(Number.isFinite);
  let shapes = "";
  let marks = "";
  let shade = "";
  if (n !== null && nodes) {
    const unit = WIDTH / panels; // a panel's width in the picture
    if (isSum(rule)) {
      for (let i = 0; i < n; i++) {
        const height = sumHeight(rule, nodes, i);
        if (drawn(height)) {
          const top = gy(height);
          shapes += tag("rect", { x: gx(x(i)).toFixed(1), y: Math.min(top, gy(0)).toFixed(1),
            width: (gx(x(i + 1)) - gx(x(i))).toFixed(1), height: Math.abs(gy(0) - top).toFixed(1) });
        }
      }
    } else if (described.key === "midpoint") {
      for (let i = 1; i < n; i += 2) {
        if (drawn(nodes[i])) {
          const top = gy(nodes[i]);
          shapes += tag("rect", { x: gx(x(i - 1)).toFixed(1), y: Math.min(top, gy(0)).toFixed(1),
            width: (gx(x(i + 1)) - gx(x(i - 1))).toFixed(1), height: Math.abs(gy(0) - top).toFixed(1) });
        }
      }
    } else if (described.key === "trapezoid") {
      for (let i = 0; i < n; i++) {
        if (drawn(nodes[i], nodes[i + 1])) {
          shapes += tag("polygon", { points: [gx(x(i)).toFixed(1) + "," + base, at(x(i), nodes[i]),
            at(x(i + 1), nodes[i + 1]), gx(x(i + 1)).toFixed(1) + "," + base].join(" ") });
        }
      }
    } else {
      // The parabola through three points, as a quadratic Bezier curve:
      // its control point is 2 P1 - (P0 + P2) / 2.
      for (let i = 0; i < n; i += 2) {
        if (drawn(nodes[i], nodes[i + 1], nodes[i + 2])) {
          const [p0, p1, p2] = [i, i + 1, i + 2].map((j) => [gx(x(j)), gy(nodes[j])]);
          const control = [2 * p1[0] - (p0[0] + p2[0]) / 2, 2 * p1[1] - (p0[1] + p2[1]) / 2];
          const d = "M" + p0[0].toFixed(1) + "," + base + " L" + p0.map((v) => v.toFixed(1)).join(",") +
            " Q" + control.map((v) => v.toFixed(1)).join(",") + " " + p2.map((v) => v.toFixed(1)).join(",") +
            " L" + p2[0].toFixed(1) + "," + base + " Z";
          shapes += tag("path", { d });
        }
      }
    }
    // The points where the rule takes f: the centres for the mid-point
    // rule, every node for the others.
    const radius = Math.min(2.5, Math.max(0.8, unit / 3)).toFixed(1);
    const midpoint = described.key === "midpoint";
    const [first, last] = isSum(rule) ? [described.first, n + described.last] : [midpoint ? 1 : 0, n];
    for (let i = first; i <= last; i += midpoint ? 2 : 1) {
      if (drawn(nodes[i])) {
        marks += tag("circle", { cx: gx(x(i)).toFixed(1), cy: gy(nodes[i]).toFixed(1), r: radius, "data-i": i });
      }
    }
    if (panels <= MAX_SHADED_PANELS) {
      const paths = shading(rule, a, b, n, ys, nodes, at);
      shade = (paths.over ? tag("path", { class: "over", d: paths.over }) : "") +
        (paths.under ? tag("path", { class: "under", d: paths.under }) : "");
    }
    shapes = tag("g", { class: "shapes", "stroke-width": Math.min(1, unit / 4).toFixed(2) }, shapes);
  }
  // The curve, broken where f is not finite; past the drawn panels, the
  // region the shapes fill, along it.
  let curve = "";
  let union = "";
  let run = [];
  ys.concat([NaN]).forEach((y, i) => {
    if (Number.isFinite(y)) {
      run.push(at(curveX(i), y));
    } else {
      if (run.length > 1) {
        curve += tag("polyline", { class: "curve", points: run.join(" ") });
        union += "M" + run[0].split(",")[0] + "," + base + " L" + run.join(" L") + " L" +
          run[run.length - 1].split(",")[0] + "," + base + " Z";
      }
      run = [];
    }
  });
  const region = n !== null && !nodes && union ? tag("path", { class: "union", d: union }) : "";
  let out = tag("title", { id: "geometry-title" }, "f on [" + short(a) + ", " + short(b) + "]" +
    (n === null ? "" : " with the " + ruleName(rule) + " at n = " + n + ": " + panels + " " + described.shapes +
      (nodes ? "" : ", drawn as the one region they fill")));
  out += tag("defs", {},
    tag("clipPath", { id: "geometry-area" },
      tag("rect", { x: AREA.left, y: AREA.top, width: AREA.right - AREA.left, height: AREA.bottom - AREA.top })) +
    tag("pattern", { id: "over-hatch", width: 5, height: 5, patternUnits: "userSpaceOnUse", patternTransform: "rotate(45)" },
      tag("line", { x1: 0, y1: 0, x2: 0, y2: 5, class: "hatch-over" })) +
    tag("pattern", { id: "under-hatch", width: 5, height: 5, patternUnits: "userSpaceOnUse", patternTransform: "rotate(-45)" },
      tag("line", { x1: 0, y1: 0, x2: 0, y2: 5, class: "hatch-under" })));
  out += tag("g", { "clip-path": "url(#geometry-area)" }, region + shapes + shade + curve + tag("g", { class: "nodes" }, marks));
  return out + axisAndTicks(a, b, scale, gx, gy, base, 20);
}

// The rule's sum node by node, from the nodes it took, in the order it
// took them ([x, f(x)] from the module's trace), with the rule's weights
// and its order of sums (quadrature/composite_rules.hpp): each partial sum
// and the value are the doubles the rule computed.
function nodeSum(rule, a, b, n, taken) {
  const { key } = explorerRule(rule);
  const [midpoint, trapezoid] = [key === "midpoint", key === "trapezoid"];
  const rows = [];
  let sum = 0.0;
  taken.forEach(([x, fx], k) => {
    const last = k === taken.length - 1;
    const weight = midpoint || k === 0 || last ? 1 : trapezoid ? 2 : k % 2 === 1 ? 4 : 2;
    sum = midpoint ? fx + sum : k === 0 ? fx : weight * fx + sum;
    rows.push({ i: midpoint ? 2 * k + 1 : k, x, f: fx, weight, sum });
  });
  const value = midpoint ? (((b - a) * sum) * 2.0) / n : trapezoid ? ((b - a) * sum) / (2.0 * n) : ((b - a) * sum) / (3.0 * n);
  const scaling = midpoint ? "((b \u2212 a) \u00d7 sum) \u00d7 2 / n" : trapezoid ? "(b \u2212 a) \u00d7 sum / (2n)"
    : "(b \u2212 a) \u00d7 sum / (3n)";
  return { rows, value, scaling };
}


const digits = (v) => (Number.isFinite(v) ? v.toPrecision(17).replace("-", "\u2212") : notFiniteName(v));

function nodeTable(rule, a, b, n, taken) {
  const { rows, value, scaling } = nodeSum(rule, a, b, n, taken);
  const head = tag("tr", {}, ["i", "x\u1d62", "f(x\u1d62)", "weight", "partial sum"]
    .map((name) => tag("th", { scope: "col" }, name)).join(""));
  const body = rows.map((row) => tag("tr", {}, tag("th", { scope: "row" }, String(row.i)) + tag("td", {}, digits(row.x)) +
    tag("td", {}, digits(row.f)) + tag("td", {}, String(row.weight)) + tag("td", {}, digits(row.sum)))).join("");
  const caption = "The " + ruleName(rule) + " at n = " + n + ", node by node in the order it takes them, " +
    "each x as its running sum of h reached it; then value = " + scaling + " = " + digits(value);
  return { html: tag("caption", {}, caption) + tag("thead", {}, head) + tag("tbody", {}, body), value, rows };
}

// The same, as rows for a CSV file (describe.csvLines).
function nodeCsvRows(rule, a, b, n, taken) {
  const { rows, value } = nodeSum(rule, a, b, n, taken);
  return [["i", "x", "f(x)", "weight", "partial sum"], ...rows.map((row) => [row.i, row.x, row.f, row.weight, row.sum]),
    ["value", "", "", "", value]];
}

// Adaptive Simpson's pieces over f: each piece a band, shaded in turn,
// with a tick under each end, so that narrow pieces crowd where f needed
// its points. pieces: [[l, r], ...] left to right, or null where there
// were too many to list, and then f alone is drawn.
function adaptiveSvg({ a, b, ys, pieces }) {
  const scale = ticks(ys);
  const gx = (x) => AREA.left + ((x - a) / (b - a)) * WIDTH;
  const gy = (y) => AREA.bottom - share(y, scale.low, scale.high) * (AREA.bottom - AREA.top);
  const base = gy(0).toFixed(1);
  let bands = "";
  let ends = "";
  (pieces || []).forEach(([l, r], i) => {
    bands += tag("rect", { class: "piece" + (i % 2 ? " odd" : ""), x: gx(l).toFixed(2), y: AREA.top,
      width: Math.max(0.1, gx(r) - gx(l)).toFixed(2), height: AREA.bottom - AREA.top, "data-l": String(l), "data-r": String(r) });
    ends += tag("line", { x1: gx(l).toFixed(2), x2: gx(l).toFixed(2), y1: AREA.bottom, y2: AREA.bottom + 6 });
  });
  if (pieces && pieces.length > 0) {
    ends += tag("line", { x1: gx(b).toFixed(2), x2: gx(b).toFixed(2), y1: AREA.bottom, y2: AREA.bottom + 6 });
  }
  let curve = "";
  let run = [];
  ys.concat([NaN]).forEach((y, i) => {
    if (Number.isFinite(y)) {
      run.push(gx(stepAt(a, b, i, CURVE_POINTS)).toFixed(1) + "," + gy(y).toFixed(1));
    } else {
      if (run.length > 1) {
        curve += tag("polyline", { class: "curve", points: run.join(" ") });
      }
      run = [];
    }
  });
  let out = tag("title", { id: "adaptive-geometry-title" }, "f on [" + short(a) + ", " + short(b) + "]" +
    (pieces ? " with adaptive Simpson's " + pieces.length + " pieces" : ""));
  out += tag("defs", {}, tag("clipPath", { id: "adaptive-area" },
    tag("rect", { x: AREA.left, y: AREA.top, width: AREA.right - AREA.left, height: AREA.bottom - AREA.top })));
  out += tag("g", { "clip-path": "url(#adaptive-area)" }, tag("g", { class: "pieces" }, bands) + curve);
  out += tag("g", { class: "piece-ends" }, ends);
  return out + axisAndTicks(a, b, scale, gx, gy, base, 22);
}

export { CURVE_POINTS, MAX_DRAWN_PANELS, MAX_SHADED_PANELS, TRACED_MAX_N, WIDTH, geometrySvg, nodeSum,
  nodeTable, nodeCsvRows, ticks, stepAt, adaptiveSvg };
