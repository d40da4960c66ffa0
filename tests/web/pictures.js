// The browser test's comparisons of what it read off the page (read_page.js)
// with its own numbers (exact.js): the convergence picture, the errors taken
// apart, the tables of orders and errors, the explorer's shapes and points,
// and the node-by-node sum. Each takes expect(condition, what) and a truth:
//   { exact, value(rule, n), split(rule, n) -> { truncation, rounding } | null,
//     terms: { key: c | null }, f(x), a, b, printed(rule) -> [[n, text]] | null,
//     maxima: { 2: max|f''|, 4: max|f| } }
"use strict";

const { readCsv } = require("./csv_reader.js");

const RULES = [
  { method: 1, key: "midpoint", power: 2, evaluations: (n) => n / 2, fromEvaluations: (m) => 2 * m },
  { method: 2, key: "trapezoid", power: 2, evaluations: (n) => n + 1, fromEvaluations: (m) => m - 1 },
  { method: 3, key: "simpson", power: 4, evaluations: (n) => n + 1, fromEvaluations: (m) => m - 1 },
];
const SWEEP_NS = Array.from({ length: 13 }, (_, i) => 2 ** (i + 1));
const CLOSE = 0.6; // picture units: coordinates are written to 0.1

// A straight fit place = p0 + k t through the first and last of [t, place].
function fit(pairs) {
  const [[t0, p0], [t1, p1]] = [pairs[0], pairs[pairs.length - 1]];
  const k = (p1 - p0) / (t1 - t0);
  return { at: (t) => p0 + k * (t - t0), of: (p) => t0 + (p - p0) / k };
}

const logAxes = (picture) => ({
  x: fit(picture.xTicks.map((t) => [Math.log10(t.v), t.x])),
  y: fit(picture.yTicks.map((t) => [t.exponent, t.y])),
});

const across = (rule, n, axis) => (axis === "evaluations" ? rule.evaluations(n) : n);
const near = (a, b, tolerance) => Math.abs(a - b) <= tolerance;
const relative = (a, b, tolerance) => Math.abs(a - b) <= tolerance * Math.abs(b);
const signed = (text) => Number(text.replace(/\u2212/g, "-"));

// Where each marker of a series is, against where its n and error put it.
function placed(expect, axes, rule, axis, markers, wanted, what) {
  const got = markers.map((m) => m.n).join(",");
  expect(got === wanted.map((w) => w.n).join(","), what + ": markers at n = " + got + ", not " + wanted.map((w) => w.n));
  const off = markers.filter((m, i) => wanted[i] && !(near(m.x, axes.x.at(Math.log10(across(rule, m.n, axis))), CLOSE) &&
    near(m.y, axes.y.at(Math.log10(wanted[i].error)), CLOSE)));
  expect(off.length === 0, what + ": markers away from their n on a logarithmic axis and their error's place: " +
    off.map((m) => "n = " + m.n + " at (" + m.x.toFixed(1) + ", " + m.y.toFixed(1) + ")").join(", "));
}

function checkConvergence(expect, picture, truth, axis, label) {
  const axes = logAxes(picture);
  expect(picture.titles.some((t) => /error/.test(t)) &&
    picture.titles.includes(axis === "evaluations" ? "evaluations of f" : "sub-intervals n"),
  label + ": the axes are titled: " + picture.titles);
  for (const rule of RULES) {
    const series = picture.series[rule.key];
    if (!series) {
      expect(false, label + ": no " + rule.key + " series");
      continue;
    }
    const printed = truth.printed(rule.method);
    if (printed) {
      const wanted = printed.filter(([, text]) => Number(text) > 0).map(([n, text]) => ({ n, error: Number(text), text }));
      placed(expect, axes, rule, axis, series.kinds.printed || [], wanted, label + ", " + rule.key + " as printed");
      expect((series.kinds.printed || []).every((m, i) => wanted[i] && m.error === wanted[i].text),
        label + ", " + rule.key + ": the printed errors are the file's error column");
    }
    const wanted = SWEEP_NS.map((n) => ({ n, error: Math.abs(truth.exact - truth.value(rule.method, n)) }))
      .filter((w) => w.error > 0);
    placed(expect, axes, rule, axis, series.kinds.true || [], wanted, label + ", " + rule.key + " true errors");
    const guide = picture.guides.find((g) => g.key === rule.key);
    const c = truth.terms[rule.key];
    if (c === undefined) {
      continue;
    }
    if (c === null) {
      expect(guide && guide.slope, label + ", " + rule.key + ": its guide says it shows the slope only");
      continue;
    }
    const implied = guide ? guide.points.map(([x, y]) => {
      const v = 10 ** axes.x.of(x);
      const n = axis === "evaluations" ? rule.fromEvaluations(v) : v;
      return 10 ** axes.y.of(y) * n ** rule.power;
    }) : [];
    expect(guide && !guide.slope && implied.length > 0 && implied.every((k) => relative(k, c, 0.04)),
      label + ", " + rule.key + ": the guide is its leading term " + c.toPrecision(3) + "/n^" + rule.power + ", not " +
      implied.slice(0, 3).map((k) => k.toPrecision(3)));
  }
  if (truth.offset !== undefined) {
    expect(picture.offset.length === 1 && near(picture.offset[0], axes.y.at(Math.log10(truth.offset)), CLOSE),
      label + ": the level line at the reference's offset " + truth.offset.toExponential(2));
  }
}

// A rule's best n, if rounding overtook truncation within the sweep: of the
// first n where rounding is the larger and the n before it, the one whose
// larger part is smaller.
function bestN(truth, rule) {
  const rows = SWEEP_NS.map((n) => Object.assign({ n }, truth.split(rule.method, n)));
  const larger = (row) => Math.max(Math.abs(row.truncation), Math.abs(row.rounding));
  const over = rows.findIndex((row) => Math.abs(row.rounding) >= Math.abs(row.truncation));
  if (over < 0) {
    return null;
  }
  return over > 0 && larger(rows[over - 1]) < larger(rows[over]) ? rows[over - 1].n : rows[over].n;
}

// Where the test knows the split only up to some n (a typed f), the markers
// of larger n are left out, and so is the best n.
function checkSplitPicture(expect, picture, truth, axis, label) {
  const axes = logAxes(picture);
  for (const rule of RULES) {
    const series = picture.series[rule.key];
    if (!series) {
      expect(false, label + ": no " + rule.key + " series");
      continue;
    }
    const known = SWEEP_NS.filter((n) => truth.split(rule.method, n));
    for (const kind of ["truncation", "rounding"]) {
      const wanted = known.map((n) => ({ n, error: Math.abs(truth.split(rule.method, n)[kind]) })).filter((w) => w.error > 0);
      const markers = (series.kinds[kind] || []).filter((m) => known.includes(m.n));
      placed(expect, axes, rule, axis, markers, wanted, label + ", " + rule.key + " " + kind);
    }
    if (known.length < SWEEP_NS.length) {
      continue;
    }
    const best = bestN(truth, rule);
    const marks = series.best;
    expect(best === null ? marks.length === 0 : marks.length === 1 && marks[0].n === best &&
      near(marks[0].x, axes.x.at(Math.log10(across(rule, best, axis))), CLOSE),
    label + ", " + rule.key + ": best n marked " + JSON.stringify(marks) + ", where it is " + best);
  }
}

// Per rule: n, ratio, order, rounding's share; rows greyed where that share
// is a tenth or more at n or n/2.
function checkOrders(expect, tables, truth, label) {
  for (const rule of RULES) {
    const table = tables[rule.key];
    if (!table) {
      expect(false, label + ": no table of orders for " + rule.key);
      continue;
    }
    const error = (n) => Math.abs(truth.exact - truth.value(rule.method, n));
    const share = (n) => {
      const parts = truth.split(rule.method, n);
      return parts ? Math.abs(parts.rounding) / Math.abs(parts.truncation) : NaN;
    };
    const wrong = [];
    for (const row of table.rows) {
      const ratio = error(row.n / 2) / error(row.n);
      const grey = share(row.n) >= 0.1 || share(row.n / 2) >= 0.1;
      // A ratio that is not a number (an error of 0) shows as a dash.
      const shown = (v) => (Number.isFinite(v) ? v.toFixed(2) : "\u2014");
      if (row.cells[0] !== shown(ratio) || row.cells[1] !== shown(Math.log2(ratio)) ||
          (truth.split(rule.method, row.n) && row.grey !== grey)) {
        wrong.push("n = " + row.n + ": " + row.cells.join(" ") + (row.grey ? " (grey)" : "") + ", not " + shown(ratio) +
          " " + shown(Math.log2(ratio)) + (grey ? " (grey)" : ""));
      }
    }
    expect(table.rows.map((r) => r.n).join(",") === SWEEP_NS.slice(1).join(",") && wrong.length === 0,
      label + ", " + rule.key + ": the ratios e(n/2)/e(n), orders and grey rows are the test's own: " + wrong.join("; "));
  }
}

// Each error with its sign, integral - value, and its parts.
function checkErrorTable(expect, rows, truth, label) {
  const wrong = [];
  for (const row of rows) {
    for (const rule of RULES) {
      const [printed, trueError, truncation, rounding] = row.rules[rule.key] || [];
      const own = truth.exact - truth.value(rule.method, row.n);
      const parts = truth.split(rule.method, row.n);
      const file = truth.printed(rule.method);
      const ok = relative(signed(trueError), own, 0.006) && (!file || printed === file.find(([n]) => n === row.n)[1]) &&
        (!parts || (relative(signed(truncation), parts.truncation, 0.006) && relative(signed(rounding), parts.rounding, 0.006)));
      if (!ok) {
        wrong.push(rule.key + " n = " + row.n + ": " + [printed, trueError, truncation, rounding].join(" ") + ", not " +
          own.toExponential(2) + (parts ? " " + parts.truncation.toExponential(2) + " " + parts.rounding.toExponential(2) : ""));
      }
    }
  }
  expect(rows.length === SWEEP_NS.length && wrong.length === 0,
    label + ": the table's signed errors, integral - value, and their parts are the test's own: " + wrong.slice(0, 4).join("; "));
}

// The sweeps' CSV, to the last bit of each double.
// A saved CSV file's head, each line one cell "# ...", quoted where it
// must be; and its rows, as lines.
const isHead = (line) => /^"?# /.test(line);
const csvRows = (text) => text.trim().split("\n").filter((line) => !isHead(line));

// The head names f, [a, b], the integral (want.integral, a pattern), what
// the file holds and the program's version, before the rows.
function checkCsvHead(expect, text, want, label) {
  const lines = text.trim().split("\n");
  const head = readCsv(lines.filter(isHead).join("\n")).map((cells) => (cells.length === 1 ? cells[0] : null));
  expect(head.length === 5 && lines.slice(0, 5).every(isHead) && head[0] === "# f(x) = " + want.f &&
    head[1] === "# [a, b] = [" + want.a + ", " + want.b + "]" && want.integral.test(head[2]) && want.holds.test(head[3]) &&
    /^# integrate \d+\.\d+\.\d+$/.test(head[4]), label + ": the file begins with f, [a, b], the integral, what it holds " +
    "and the version: " + JSON.stringify(head));
}

function checkCsv(expect, text, truth, label) {
  const lines = csvRows(text);
  const wrong = [];
  const names = { "mid-point": 1, trapezoidal: 2, Simpson: 3 };
  for (const line of lines.slice(1)) {
    const [name, n, value, printed, trueError, truncation, rounding] = line.split(",");
    const method = names[name];
    const double = truth.value(method, Number(n));
    const parts = truth.split(method, Number(n));
    const file = truth.printed(method);
    if (Number(value) !== double || Number(trueError) !== truth.exact - double ||
        (file && printed !== file.find(([m]) => m === Number(n))[1]) ||
        (parts && !(relative(Number(truncation), parts.truncation, 1e-9) && relative(Number(rounding), parts.rounding, 1e-9)))) {
      wrong.push(line);
    }
  }
  expect(/^rule,n,value,printed error,true error/.test(lines[0]) && lines.length === 1 + 3 * SWEEP_NS.length &&
    wrong.length === 0, label + ": the sweeps' CSV holds the doubles, the printed and true errors and their parts: " +
    wrong.slice(0, 3).join(" | "));
}

// The explorer's picture of rule at n against f at the nodes: each shape's
// corners, each parabola through its middle node, each point marked where
// the rule takes f.
function checkGeometry(expect, picture, truth, rule, n, label) {
  const X = fit(picture.xTicks.map((t) => [t.v, t.x]));
  const Y = fit(picture.yTicks.map((t) => [t.v, t.y]));
  const h = (truth.b - truth.a) / n;
  const node = (i) => [X.at(truth.a + i * h), Y.at(truth.f(truth.a + i * h))];
  const base = Y.at(0);
  const bad = [];
  const at = (what, [x, y], [wx, wy]) => {
    if (!(near(x, wx, CLOSE) && near(y, wy, CLOSE))) {
      bad.push(what + " at (" + x.toFixed(1) + ", " + y.toFixed(1) + "), not (" + wx.toFixed(1) + ", " + wy.toFixed(1) + ")");
    }
  };
  if (rule === 1) {
    expect(picture.rects.length === n / 2, label + ": " + picture.rects.length + " rectangles, not " + n / 2);
    picture.rects.forEach(([x, y, width, height], k) => {
      const [mx, my] = node(2 * k + 1);
      const top = Math.abs(y - base) < 0.2 ? y + height : y; // the edge away from the axis
      at("rectangle " + k + "'s left top", [x, top], [node(2 * k)[0], my]);
      at("rectangle " + k + "'s right end", [x + width, top], [node(2 * k + 2)[0], my]);
      at("rectangle " + k + "'s centre", [x + width / 2, top], [mx, my]);
    });
  } else if (rule === 2) {
    expect(picture.polygons.length === n, label + ": " + picture.polygons.length + " trapezoids, not " + n);
    picture.polygons.forEach((points, i) => {
      at("trapezoid " + i + "'s base", points[0], [node(i)[0], base]);
      at("trapezoid " + i + "'s left top", points[1], node(i));
      at("trapezoid " + i + "'s right top", points[2], node(i + 1));
      at("trapezoid " + i + "'s other base", points[3], [node(i + 1)[0], base]);
    });
  } else {
    expect(picture.paths.length === n / 2, label + ": " + picture.paths.length + " parabolas, not " + n / 2);
    picture.paths.forEach((d, k) => {
      const v = d.match(/-?\d+(\.\d+)?/g).map(Number); // M x,base L x0,y0 Q cx,cy x2,y2 L x2,base Z
      const [p0, c, p2] = [[v[2], v[3]], [v[4], v[5]], [v[6], v[7]]];
      at("parabola " + k + "'s start", p0, node(2 * k));
      at("parabola " + k + "'s end", p2, node(2 * k + 2));
      // A quadratic Bezier curve at t = 1/2: (P0 + 2 C + P2) / 4.
      at("parabola " + k + "'s middle", [(p0[0] + 2 * c[0] + p2[0]) / 4, (p0[1] + 2 * c[1] + p2[1]) / 4], node(2 * k + 1));
    });
  }
  const taken = rule === 1 ? Array.from({ length: n / 2 }, (_, k) => 2 * k + 1) : Array.from({ length: n + 1 }, (_, i) => i);
  expect(picture.nodes.map((m) => m.i).join(",") === taken.join(","),
    label + ": the points marked are the nodes the rule takes: " + picture.nodes.map((m) => m.i).slice(0, 12));
  picture.nodes.forEach((m) => at("point " + m.i, [m.x, m.y], node(m.i)));
  expect(bad.length === 0, label + ": " + bad.slice(0, 4).join("; "));
}

// ---- The proven bounds ----------------------------------------------------------

// The bound the test expects at n: the textbook formula with max|f''| or
// max|f''''| worked out by hand (truth.maxima). The page's is at least that
// (its maximum is proven, so not below the true one) and at most 1.1 times
// it (its refinement) and a tenth more (rounded up to two digits).
const BOUND_SLACK = 1.1 * 1.1 * (1 + 1e-9);
function modelBound(rule, n, truth) {
  const length = truth.b - truth.a;
  const h = length / n;
  const maximum = truth.maxima[rule.power];
  return rule.method === 1 ? (length * (2 * h) ** 2 * maximum) / 24 : rule.method === 2 ? (length * h ** 2 * maximum) / 12
    : (length * h ** 4 * maximum) / 180;
}

// "B, R× the error" (the explorer) or "B, R×[ (rounding)]" (a table's cell)
// as numbers; NaN for what is not said.
function boundShown(text) {
  const plain = text.replace(/\u2212/g, "-");
  const words = /^bound ([^,\s]+), true error ([^,\s]+)(?:, the bound ([^,\s]+)\u00d7 the error)?/.exec(plain);
  const cell = /^([^,\s]+), (?:([^,\s]+)\u00d7|error (0))/.exec(plain);
  return words ? { bound: Number(words[1]), error: Number(words[2]), ratio: words[3] === undefined ? NaN : Number(words[3]) }
    : cell ? { bound: Number(cell[1]), error: cell[3] === "0" ? 0 : NaN, ratio: cell[2] === undefined ? NaN : Number(cell[2]) }
      : null;
}

// One bound as shown, against the model's, the true error and its
// truncation part; what is wrong, or "".
function boundWrong(text, rule, n, truth) {
  const shown = boundShown(text);
  const model = modelBound(rule, n, truth);
  const error = Math.abs(truth.exact - truth.value(rule.method, n));
  const parts = truth.split(rule.method, n);
  if (shown === null) {
    return "n = " + n + ": \"" + text + "\" does not give a bound and the true error";
  }
  const wrong = [];
  if (!(shown.bound >= model && shown.bound <= model * BOUND_SLACK)) {
    wrong.push("bound " + shown.bound + " outside [" + model.toPrecision(3) + ", " + (model * BOUND_SLACK).toPrecision(3) + "]");
  }
  if (!Number.isNaN(shown.error) && !relative(shown.error, error, 0.06)) {
    wrong.push("true error " + shown.error + ", not " + error.toPrecision(2));
  }
  // The ratio is of the bound before its rounding up to two digits: at most
  // the shown bound's, and at least a tenth less.
  const most = shown.bound / error;
  if (error > 0 && !(shown.ratio <= most * 1.06 && shown.ratio >= (most / 1.1) * 0.94)) {
    wrong.push("ratio " + shown.ratio + ", not within [" + (most / 1.1).toPrecision(2) + ", " + most.toPrecision(2) + "]");
  }
  if (parts && shown.bound < Math.abs(parts.truncation)) {
    wrong.push("bound below the truncation error " + Math.abs(parts.truncation).toPrecision(3));
  }
  return wrong.length === 0 ? "" : "n = " + n + ": " + wrong.join(", ");
}

// The tables of orders' bound column, and a dotted line per rule through the
// bound at each n of the sweep.
function checkBounds(expect, picture, tables, truth, label) {
  const axes = logAxes(picture);
  for (const rule of RULES) {
    const wrong = (tables[rule.key] ? tables[rule.key].rows : []).map((row) => boundWrong(row.cells[3], rule, row.n, truth))
      .filter(Boolean);
    expect(tables[rule.key] && wrong.length === 0, label + ", " + rule.key + ": each bound beside its true error: " +
      wrong.join("; "));
    // Each point of the line, at the n its place across says, is at the
    // bound up: within the bound's slack, and a picture unit for rounding.
    const line = picture.bounds.find((b) => b.key === rule.key);
    const slack = Math.abs(axes.y.at(Math.log10(BOUND_SLACK)) - axes.y.at(0)) + CLOSE;
    const off = line ? line.points.filter(([x, y]) => {
      const model = axes.y.at(Math.log10(modelBound(rule, 10 ** axes.x.of(x), truth)));
      return !(y <= model + CLOSE && y >= model - slack);
    }) : [];
    const span = line ? line.points.map(([x]) => Math.round(10 ** axes.x.of(x))) : [];
    expect(line && span[0] === SWEEP_NS[0] && span[span.length - 1] === SWEEP_NS[SWEEP_NS.length - 1] && off.length === 0,
      label + ", " + rule.key + ": its bound's dotted line from n = 2 to 8192 at the bound: " + JSON.stringify(line && off));
  }
}

module.exports = { RULES, SWEEP_NS, BOUND_SLACK, modelBound, boundWrong, checkBounds, checkConvergence, checkSplitPicture, checkOrders, checkErrorTable, checkCsv, csvRows,
  checkCsvHead, checkGeometry,
  bestN };
