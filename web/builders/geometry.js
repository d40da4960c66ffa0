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

const { tag, RULES, explorerRule, isSum, isGauss, ruleName } = render;

// f is drawn through CURVE_POINTS + 1 even steps, fine enough to show
// where each of the shaded shapes leaves it.
const CURVE_POINTS = 320;
const MAX_DRAWN_PANELS = 256;
// Past them, the shapes are drawn as one region, and their title says so.
const AS_REGION = ", drawn as the one region they fill";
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

// The Newton-Cotes panels of a rule at n, as { start, span }: the node a
// panel starts at and the sub-intervals it spans, left to right. The
// program's mid-point rule's panels span two sub-intervals, as Simpson's
// do; the mixed scheme's last panel spans three where n is odd.
function panelsOf(rule, n) {
  const { key, span } = explorerRule(rule);
  const list = [];
  const last = key === "mixed-simpson" && n % 2 === 1 ? n - 3 : n;
  for (let start = 0; start + span <= last; start += span) {
    list.push({ start, span });
  }
  if (last < n) {
    list.push({ start: last, span: 3 });
  }
  return list;
}

// The polynomial through f at a panel's span + 1 nodes, from x0 in steps
// of h: Lagrange's form in t = (x - x0) / h, the nodes at t = 0 to span.
const interpolant = (x0, h, values) => (x) => {
  const t = (x - x0) / h;
  let sum = 0;
  values.forEach((value, j) => {
    let term = value;
    values.forEach((_, k) => {
      if (k !== j) {
        term *= (t - k) / (j - k);
      }
    });
    sum += term;
  });
  return sum;
};

// The shape's top over one panel: the rectangle's level, the chord, or the
// polynomial through the panel's nodes.
function shapeTop(rule, x0, h, f) {
  const { key } = explorerRule(rule);
  if (isSum(rule)) {
    return () => sumHeight(rule, f, 0);
  }
  if (key === "midpoint") {
    return () => f[1];
  }
  return interpolant(x0, h, f);
}

// The regions where a shape lies above f (over) and below it (under), as
// path data, from f at the curve's points inside each panel and at its
// nodes; each region split where the shape crosses f.
function shading(rule, a, b, n, ys, nodes, at) {
  const h = (b - a) / n;
  const step = (b - a) / CURVE_POINTS;
  const paths = { over: "", under: "" };
  for (const { start: i, span: width } of panelsOf(rule, n)) {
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

// How many even steps across [a, b] f is drawn at for rule's shapes at n,
// one by one: the nodes, or for the textbook's mid-point rule the
// half-steps, its centres among them; null past the shapes drawn one by
// one, and for Gauss-Legendre, which is drawn from the nodes it took.
function drawnSteps(rule, n) {
  const described = explorerRule(rule);
  if (isGauss(rule) || described.panels(n) > MAX_DRAWN_PANELS) {
    return null;
  }
  return described.key === "panel-midpoint" ? 2 * n : n;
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
function geometrySvg({ a, b, ys, rule, n, nodes, trace, gauss, titled }) {
  // The textbook's mid-point rule at n is drawn as the program's at 2n: n
  // rectangles, each over two of 2n half-steps, as high as f at its centre.
  if (n !== null && explorerRule(rule).key === "panel-midpoint") {
    return geometrySvg({ a, b, ys, rule: 1, n: 2 * n, nodes, titled: { rule, n } });
  }
  if (n !== null && isGauss(rule)) {
    return gaussSvg({ a, b, ys, rule, n, trace, gauss });
  }
  const scale = ticks(ys);
  const gx = (x) => AREA.left + ((x - a) / (b - a)) * WIDTH;
  const gy = (y) => AREA.bottom - share(y, scale.low, scale.high) * (AREA.bottom - AREA.top);
  const at = (x, y) => gx(x).toFixed(1) + "," + gy(y).toFixed(1);
  const base = gy(0).toFixed(1);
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
    } else if (described.key !== "simpson") {
      // The cubic or quartic through each panel's nodes, drawn through
      // eight points a sub-interval.
      for (const { start, span } of panelsOf(rule, n)) {
        const values = nodes.slice(start, start + span + 1);
        if (drawn(...values)) {
          const top = interpolant(x(start), h, values);
          const points = Array.from({ length: 8 * span + 1 }, (_, k) => at(x(start) + (k * h) / 8, top(x(start) + (k * h) / 8)));
          shapes += tag("path", { d: "M" + gx(x(start)).toFixed(1) + "," + base + " L" + points.join(" L") + " L" +
            gx(x(start + span)).toFixed(1) + "," + base + " Z" });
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
  const { curve, region: union } = curveAndRegion(ys, a, b, at, base);
  const region = n !== null && !nodes && union ? tag("path", { class: "union", d: union }) : "";
  const named = titled ?? { rule, n };
  let out = tag("title", { id: "geometry-title" }, "f on [" + short(a) + ", " + short(b) + "]" +
    (n === null ? "" : " with the " + ruleName(named.rule) + " at n = " + named.n + ": " + panels + " " + described.shapes +
      (nodes ? "" : AS_REGION)));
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

// f's curve as polylines, broken where f is not finite; and the region
// under it, as path data down to base.
function curveAndRegion(ys, a, b, at, base) {
  let curve = "";
  let region = "";
  let run = [];
  ys.concat([NaN]).forEach((y, i) => {
    if (Number.isFinite(y)) {
      run.push(at(stepAt(a, b, i, CURVE_POINTS), y));
    } else {
      if (run.length > 1) {
        curve += tag("polyline", { class: "curve", points: run.join(" ") });
        region += "M" + run[0].split(",")[0] + "," + base + " L" + run.join(" L") + " L" +
          run[run.length - 1].split(",")[0] + "," + base + " Z";
      }
      run = [];
    }
  });
  return { curve, region };
}

// Gauss-Legendre at n panels: in each panel of width H, a rectangle for
// each of its m nodes, as high as f there and H/2 times its weight wide,
// side by side in the nodes' order, so that the rectangles fill the panel
// and their area is the rule's sum; each node lies inside its own. From
// the nodes the rule took (trace, [x, f(x)] m a panel) and the weights on
// [-1, 1] (gauss); past the nodes listed, the region the panels fill.
function gaussSvg({ a, b, ys, rule, n, trace, gauss }) {
  const scale = ticks(ys);
  const gx = (x) => AREA.left + ((x - a) / (b - a)) * WIDTH;
  const gy = (y) => AREA.bottom - share(y, scale.low, scale.high) * (AREA.bottom - AREA.top);
  const at = (x, y) => gx(x).toFixed(1) + "," + gy(y).toFixed(1);
  const base = gy(0).toFixed(1);
  const { points } = explorerRule(rule);
  const listed = Boolean(trace && gauss && trace.length === points * n);
  const panelWidth = (b - a) / n;
  let shapes = "";
  let marks = "";
  if (listed) {
    const radius = Math.min(2.5, Math.max(0.8, WIDTH / (n * points) / 3)).toFixed(1);
    for (let i = 0; i < n; i++) {
      let left = a + i * panelWidth;
      for (let j = 0; j < points; j++) {
        const [x, fx] = trace[i * points + j];
        const right = left + (panelWidth / 2) * gauss.weights[j];
        if (Number.isFinite(fx)) {
          const top = gy(fx);
          shapes += tag("rect", { x: gx(left).toFixed(1), y: Math.min(top, gy(0)).toFixed(1),
            width: Math.max(0.1, gx(right) - gx(left)).toFixed(1), height: Math.abs(gy(0) - top).toFixed(1) });
          marks += tag("circle", { cx: gx(x).toFixed(1), cy: top.toFixed(1), r: radius, "data-i": i * points + j });
        }
        left = right;
      }
    }
    shapes = tag("g", { class: "shapes", "stroke-width": Math.min(1, WIDTH / (n * points) / 4).toFixed(2) }, shapes);
  }
  const { curve, region } = curveAndRegion(ys, a, b, at, base);
  let out = tag("title", { id: "geometry-title" }, "f on [" + short(a) + ", " + short(b) + "] with the " + ruleName(rule) +
    " at n = " + n + ": " + n + " panels, each with " + points + " rectangle" + (points > 1 ? "s" : "") +
    " as wide as " + (points > 1 ? "their weights" : "its weight") + (listed ? "" : AS_REGION));
  out += tag("defs", {}, tag("clipPath", { id: "geometry-area" },
    tag("rect", { x: AREA.left, y: AREA.top, width: AREA.right - AREA.left, height: AREA.bottom - AREA.top })));
  out += tag("g", { "clip-path": "url(#geometry-area)" }, (listed || !region ? "" : tag("path", { class: "union", d: region })) +
    shapes + curve + tag("g", { class: "nodes" }, marks));
  // A tick under each panel's ends, as adaptive Simpson's pieces have.
  let ends = "";
  for (let i = 0; listed && i <= n; i++) {
    const edge = gx(i === n ? b : a + i * panelWidth).toFixed(2);
    ends += tag("line", { x1: edge, x2: edge, y1: AREA.bottom, y2: AREA.bottom + 6 });
  }
  return out + tag("g", { class: "piece-ends" }, ends) + axisAndTicks(a, b, scale, gx, gy, base, 20);
}

// A panel's whole-number weights (quadrature/newton_cotes.hpp): its end
// nodes', twice that where two panels meet, and its interior nodes', with
// the scale they are in units of, h times numerator / denominator.
const NEWTON_COTES = { 1: { end: 1, interior: [], scale: [1, 2] }, 2: { end: 1, interior: [4], scale: [1, 3] },
  3: { end: 1, interior: [3, 3], scale: [3, 8] }, 4: { end: 7, interior: [32, 12, 32], scale: [2, 45] } };
function panelWeight(degree, i, first, last) {
  if (i < first || i > last || first === last) {
    return 0;
  }
  const k = (i - first) % degree;
  const { end, interior } = NEWTON_COTES[degree];
  return k !== 0 ? interior[k - 1] : i === first || i === last ? end : 2 * end;
}

// The page's rules node by node, as their C++ adds them: each weight times
// f plus the sum so far, then scaled once; Gauss-Legendre's in each panel,
// whose sum joins the total at the panel's end, times H/2.
function pageNodeSum(rule, a, b, n, taken, gauss) {
  const described = explorerRule(rule);
  const rows = [];
  let sum = 0.0;
  if (described.points > 1 || render.isGauss(rule)) {
    const m = described.points;
    let panel = 0.0;
    taken.forEach(([x, fx], k) => {
      const weight = gauss.weights[k % m];
      panel = weight * fx + panel;
      if (k % m === m - 1) {
        sum = panel + sum;
      }
      rows.push({ i: k, x, f: fx, weight, sum: k % m === m - 1 ? sum : panel });
      if (k % m === m - 1) {
        panel = 0.0;
      }
    });
    const half = (b - a) / n / 2.0;
    return { rows, value: half * sum, scaling: "(b \u2212 a)/(2n) \u00d7 sum, each panel's sum added at its last node" };
  }
  if (described.key === "panel-midpoint") {
    taken.forEach(([x, fx], k) => {
      sum = fx + sum;
      rows.push({ i: k, x, f: fx, weight: 1, sum });
    });
    return { rows, value: ((b - a) * sum) / n, scaling: "(b \u2212 a) \u00d7 sum / n" };
  }
  const mixed = described.key === "mixed-simpson";
  const joint = mixed ? n - (n % 2 === 1 ? 3 : 0) : n;
  const weightOf = (i) => (mixed ? 8 * panelWeight(2, i, 0, joint) + 9 * panelWeight(3, i, joint, n)
    : panelWeight(described.degree, i, 0, n));
  taken.forEach(([x, fx], k) => {
    const weight = weightOf(k);
    sum = weight * fx + sum;
    rows.push({ i: k, x, f: fx, weight, sum });
  });
  const [numerator, denominator] = mixed ? [1, 24] : NEWTON_COTES[described.degree].scale;
  return { rows, value: (((b - a) * sum) * numerator) / (denominator * n),
    scaling: "(b \u2212 a) \u00d7 sum" + (numerator === 1 ? "" : " \u00d7 " + numerator) + " / (" + denominator + "n)" };
}

// The rule's sum node by node, from the nodes it took, in the order it
// took them ([x, f(x)] from the module's trace), with the rule's weights
// and its order of sums (quadrature/composite_rules.hpp): each partial sum
// and the value are the doubles the rule computed.
function nodeSum(rule, a, b, n, taken, gauss) {
  const { key } = explorerRule(rule);
  if (!RULES.some((described) => described.key === key)) {
    return pageNodeSum(rule, a, b, n, taken, gauss);
  }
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

// How the rule reaches each node.
function how(rule) {
  const { key } = explorerRule(rule);
  return RULES.some((described) => described.key === key) ? "each x as its running sum of h reached it"
    : isGauss(rule) ? "each x as (H/2) t\u2c7c + its panel's centre, H = (b \u2212 a)/n"
      : key === "panel-midpoint" ? "each x as a + (b \u2212 a)(2i + 1)/(2n)" : "each x as a + (b \u2212 a)(i/n)";
}

function nodeTable(rule, a, b, n, taken, gauss) {
  const { rows, value, scaling } = nodeSum(rule, a, b, n, taken, gauss);
  const head = tag("tr", {}, ["i", "x\u1d62", "f(x\u1d62)", "weight", "partial sum"]
    .map((name) => tag("th", { scope: "col" }, name)).join(""));
  const body = rows.map((row) => tag("tr", {}, tag("th", { scope: "row" }, String(row.i)) + tag("td", {}, digits(row.x)) +
    tag("td", {}, digits(row.f)) + tag("td", {}, String(row.weight)) + tag("td", {}, digits(row.sum)))).join("");
  const caption = "The " + ruleName(rule) + " at n = " + n + ", node by node in the order it takes them, " +
    how(rule) + "; then value = " + scaling + " = " + digits(value);
  return { html: tag("caption", {}, caption) + tag("thead", {}, head) + tag("tbody", {}, body), value, rows };
}

// The same, as rows for a CSV file (describe.csvLines).
function nodeCsvRows(rule, a, b, n, taken, gauss) {
  const { rows, value } = nodeSum(rule, a, b, n, taken, gauss);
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
  const { curve } = curveAndRegion(ys, a, b, (x, y) => gx(x).toFixed(1) + "," + gy(y).toFixed(1), base);
  let out = tag("title", { id: "adaptive-geometry-title" }, "f on [" + short(a) + ", " + short(b) + "]" +
    (pieces ? " with adaptive Simpson's " + pieces.length + " pieces" : ""));
  out += tag("defs", {}, tag("clipPath", { id: "adaptive-area" },
    tag("rect", { x: AREA.left, y: AREA.top, width: AREA.right - AREA.left, height: AREA.bottom - AREA.top })));
  out += tag("g", { "clip-path": "url(#adaptive-area)" }, tag("g", { class: "pieces" }, bands) + curve);
  out += tag("g", { class: "piece-ends" }, ends);
  return out + axisAndTicks(a, b, scale, gx, gy, base, 22);
}

export { CURVE_POINTS, panelsOf, drawnSteps, MAX_DRAWN_PANELS, MAX_SHADED_PANELS, TRACED_MAX_N, WIDTH, geometrySvg, nodeSum,
  nodeTable, nodeCsvRows, ticks, stepAt, adaptiveSvg };
