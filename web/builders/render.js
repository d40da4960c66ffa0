// The markup that the page shows of the program's output: the convergence
// picture, the picture of each error taken apart into truncation and
// rounding, the tables of errors and orders, the Romberg triangle, and the
// sweeps' rows for CSV. Pure functions from the result files' text, the rules' full
// doubles and the split of their errors to HTML and SVG text and CSV rows, shared by
// the build step that writes them into index.html (prerender.js, under
// Node.js), by the page, and by its worker for a typed f (typed_worker.js).
//
// A problem says what the errors are measured against: the program's, with
// the exact integral and the files' reference value apart, or a typed f's,
// whose files and true errors both use its reference integral rounded to
// double. Every error the page shows with its sign is integral - value, so
// that a positive error is an under-estimate; its two parts follow suit:
// truncation = integral - the rule at exact nodes, rounding = the rule at
// exact nodes - the double, and their sum is the error.
import { FACTS } from "./facts.js";

// The program's problem: the exact integral, and the reference value that
// its files measure errors against, about 6.7e-9 above it.
const PROGRAM = {
  a: FACTS.programLower,
  b: FACTS.programUpper,
  exact: 3076 / 1875,
  reference: FACTS.programReference,
  exactName: "3076/1875",
  referenceName: String(FACTS.programReference),
};
// A typed f's problem, from its integral rounded to double: its exact
// value and its files' reference both.
const ROUNDED_INTEGRAL = "the integral, as a double";
const typedProblem = (a, b, integral) => ({ a, b, exact: integral, reference: integral, exactName: ROUNDED_INTEGRAL,
  referenceName: ROUNDED_INTEGRAL });

// The composite rules, named as in the menu, with a colour and a marker
// shape each, so that they can be told apart without their colours; the
// power of n in their leading error term; how many values of f each takes
// at n (the program's mid-point rule has n/2 panels of width 2h); and
// their shapes.
const RULES = [
  { method: 1, key: "midpoint", label: "mid-point", name: "1. Mid-Point Method", colour: "#1a5fb4", marker: "circle",
    power: 2, evaluations: (n) => n / 2, panels: (n) => n / 2, shapes: "rectangles" },
  { method: 2, key: "trapezoid", label: "trapezoidal", name: "2. Trapezoidal Method", colour: "#a33a00", marker: "square",
    power: 2, evaluations: (n) => n + 1, panels: (n) => n, shapes: "trapezoids" },
  { method: 3, key: "simpson", label: "Simpson", name: "3. Simpson Method", colour: "#1d7145", marker: "triangle",
    power: 4, evaluations: (n) => n + 1, panels: (n) => n / 2, shapes: "parabolas" },
];
const ruleOf = (key) => RULES.find((rule) => rule.key === key);

// The Riemann sums that the explorer shows beside the program's rules
// (quadrature/riemann_sums.hpp), numbered after them in its controls and
// link: rules of the page only, with no file, sweep or bound. The lower
// and upper sums are the end-point sums: the smaller or larger of f at
// each panel's ends, which are f's least and greatest values there where
// f is monotone on the panel. first and last: the nodes where each takes f.
const SUMS = [
  { rule: 5, kind: 1, key: "left", label: "left sum", first: 0, last: -1 },
  { rule: 6, kind: 2, key: "right", label: "right sum", first: 1, last: 0 },
  { rule: 7, kind: 3, key: "lower", label: "lower sum", first: 0, last: 0 },
  { rule: 8, kind: 4, key: "upper", label: "upper sum", first: 0, last: 0 },
].map((sum) => Object.assign(sum, { power: 1, evaluations: (n) => n + 1 + sum.last - sum.first, panels: (n) => n,
  shapes: "rectangles" }));
// The explorer's own rules (quadrature/newton_cotes.hpp), numbered after
// the sums as web/problem/explorer_range.hpp numbers them: the textbook's
// mid-point rule with n panels, Simpson's 3/8 and Boole's rules, Simpson's
// 1/3 and 3/8 together, and Gauss-Legendre with m points a panel as
// 20 + m, its n the panels. degree: of the polynomial each panel fits.
const GAUSS_LEGENDRE_RULES = 20;
const PAGE_RULES = [
  { rule: 9, key: "panel-midpoint", label: "mid-point", power: 2, evaluations: (n) => n, panels: (n) => n,
    shapes: "rectangles", degree: 0 },
  { rule: 10, key: "three-eighths", label: "Simpson 3/8", power: 4, evaluations: (n) => n + 1, panels: (n) => n / 3,
    shapes: "cubics", degree: 3 },
  { rule: 11, key: "boole", label: "Boole's", power: 6, evaluations: (n) => n + 1, panels: (n) => n / 4,
    shapes: "quartics", degree: 4 },
  { rule: 12, key: "mixed-simpson", label: "Simpson 1/3 and 3/8", power: 4, evaluations: (n) => n + 1,
    panels: (n) => (n % 2 === 0 ? n / 2 : (n - 3) / 2 + 1), shapes: "panels, a parabola each and a cubic for the last " +
      "where n is odd", degree: 2 },
  ...[1, 2, 3, 4, 5].map((m) => ({ rule: GAUSS_LEGENDRE_RULES + m, key: "gauss-legendre-" + m,
    label: m + "-point Gauss\u2013Legendre", power: 2 * m, points: m, evaluations: (n) => m * n, panels: (n) => n,
    shapes: "panels", degree: 2 * m - 1 })),
];
// The n each rule takes: the multiples of step from fewest, to the largest
// such n up to FACTS.maxN; span, the sub-intervals one of its shapes takes
// (the mixed scheme's pairs, and its last three where n is odd); points,
// the values of f a Gauss-Legendre panel takes, 1 for the others.
const N_STEPS = { midpoint: [2, 2, 2], trapezoid: [1, 1, 1], simpson: [2, 2, 2], "three-eighths": [3, 3, 3],
  boole: [4, 4, 4], "mixed-simpson": [1, 2, 2] };
for (const described of [...RULES, ...SUMS, ...PAGE_RULES]) {
  const [step, fewest, span] = N_STEPS[described.key] ?? [1, 1, 1];
  Object.assign(described, { step, fewest, span, most: Math.floor(FACTS.maxN / step) * step,
    points: described.points ?? 1 });
}

// A text's hyphens as minus signs, as the page writes numbers.
const minus = (text) => text.replace(/-/g, "\u2212");

// (b - a) times the largest |f| drawn: the size an integral of f would
// have if nothing cancelled.
function curveScale(curve) {
  const largest = Math.max(0, ...curve.ys.filter(Number.isFinite).map(Math.abs));
  return (curve.b - curve.a) * largest;
}

// The doubles' rounding in an integral of f: a hundred times their
// relative precision, 2^-52, of the larger of the integral and the scale
// (curveScale), for the sums that make it add values of that size. An
// error within it says nothing of a method.
const roundingLevel = (exact, scale) => 100 * Number.EPSILON * Math.max(Math.abs(exact), Number.isFinite(scale) ? scale : 0);
const ROUNDING_WORDS = "100 \u00d7 2\u207b\u2075\u00b2 \u00d7 the larger of |integral| and (b \u2212 a) max|f|";

// A number as a student writes it, to its 3 digits, from a number or its
// text: 400, 21600, 0.0125, 2.16e6, 2.86e19.
function plainNumber(text) {
  const value = Number(text);
  return minus(value !== 0 && (Math.abs(value) >= 1e6 || Math.abs(value) < 1e-4)
    ? value.toExponential(2).replace("e+", "e") : String(Number(value.toPrecision(3))));
}

// A number's digits as superscripts: "10" + superscript(-6) is 10⁻⁶.
const superscript = (k) => String(k).replace(/-/g, "\u207b").split("")
  .map((d) => "\u2070\u00b9\u00b2\u00b3\u2074\u2075\u2076\u2077\u2078\u2079"[Number(d)] ?? d).join("");
// The explorer's rule by the number its controls and links give it: the
// program's rules by their methods' numbers, 1 to 3, the sums 5 to 8, and
// the page's own rules.
const explorerRule = (rule) => RULES.find((described) => described.method === rule) ??
  SUMS.find((sum) => sum.rule === rule) ?? PAGE_RULES.find((described) => described.rule === rule);
const isSum = (rule) => SUMS.some((sum) => sum.rule === rule);
const isGauss = (rule) => rule > GAUSS_LEGENDRE_RULES;
// Its name in a sentence: "program's mid-point rule", "left sum". The
// explorer's mid-point rule is the textbook's; the program's is named so.
const ruleName = (rule) => (rule === 1 ? "program's " : "") + explorerRule(rule).label + (isSum(rule) ? "" : " rule");

// What the pictures put across: n, or the values of f the rule took, with
// the labelled ticks and the span of each.
const AXES = {
  n: { title: "sub-intervals n", at: (rule, n) => n, ticks: [2, 16, 128, 1024, 8192], span: [1.5, 12000] },
  evaluations: { title: "evaluations of f", at: (rule, n) => rule.evaluations(n), ticks: [1, 8, 64, 512, 4096],
    span: [0.75, 12000] },
};

// Rounding counts as distorting a ratio once it is this share of the
// truncation error, at n or n/2: the observed order then moves by 0.3 or
// more.
const ROUNDING_SHARE = 0.1;

const escape = (text) =>
  String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");

function tag(name, attributes, content) {
  const list = Object.entries(attributes || {})
    .filter(([, value]) => value !== null && value !== undefined)
    .map(([key, value]) => " " + key + '="' + escape(value) + '"')
    .join("");
  return "<" + name + list + (content === undefined ? "/>" : ">" + content + "</" + name + ">");
}

// An error in three significant digits with its sign, + or a true minus,
// or a dash.
const signed = (value) => (value === 0 ? "0" : Number.isFinite(value)
  ? (value > 0 ? "+" : "") + value.toExponential(2).replace(/-/g, "\u2212") : "\u2014");
const figure = (value, digits) => (Number.isFinite(value) ? value.toFixed(digits) : "\u2014");

// ---- Reading the program's texts -------------------------------------------

// The rows of a sweep file: after the title, an empty line and the header,
// "n \tvalue \t\terror \t"; the numbers are kept as printed.
function sweepRows(text) {
  return text
    .split("\n")
    .slice(3)
    .filter((line) => line.trim() !== "")
    .map((line) => {
      const [n, value, error] = line.trim().split(/\s+/);
      return { n: Number(n), value, error };
    });
}

// A sweep's rows from its answer, { file, doubles } (each row's value in
// full): each row's error as its file prints it, beside its value.
const sweepErrorRows = (answer) => sweepRows(answer.file).map((row, i) => ({ n: row.n, printed: row.error,
  value: answer.doubles[i] }));

// errors from the three sweeps' answers, { file, doubles } or { refused }.
// A rule refused has no rows, and its cause in errors.refused.
function sweepErrors(files) {
  const errors = { refused: {} };
  for (const rule of RULES) {
    // A file without a reference has values and no errors: why, in place of them.
    const answer = files[rule.method];
    const why = answer.refused ?? answer.unmeasured;
    if (why !== undefined) {
      errors.refused[rule.key] = why;
    }
    errors[rule.key] = why !== undefined ? [] : sweepErrorRows(answer);
  }
  return errors;
}

// The size of the reference integral's last digit shown, or where it shows
// none the distance within which it holds: an error against it below
// that means nothing. reference: the typed module's answer, { text, count,
// double, doubleText, proven, within, settled } (typed_entry.cpp).
function trustedUnit(reference) {
  const size = Math.abs(reference.double);
  if (reference.count === 0) {
    return Number(reference.within) || 0;
  }
  return size > 0 && Number.isFinite(size) ? 10 ** (Math.floor(Math.log10(size)) - reference.count + 1) : 0;
}

// The split by rule key from the module's answer, { rules: [...] } for
// rules 1 to 3, each { rows: [{ n, truncation, rounding }] } with the
// page's signs, and { refused } for a rule that cannot run; { refused }
// alone refuses every rule. A truncation error below unit, the
// reference's last trusted digit, is 0: the rule is exact for f there.
function trustedSplit(answer, unit) {
  return Object.fromEntries(RULES.map((rule, i) => {
    const parts = answer.refused !== undefined ? answer : answer.rules[i];
    if (parts.refused !== undefined) {
      return [rule.key, { refused: parts.refused }];
    }
    return [rule.key, { rows: parts.rows.map((row) => ({ n: row.n,
      truncation: Math.abs(row.truncation) < (unit || 0) ? 0 : row.truncation, rounding: row.rounding })) }];
  }));
}

// The rows of the Romberg file: "k \tR(k,1) \t... \t(percent) \t".
function rombergRows(text) {
  return text
    .split("\n")
    .filter((line) => line.trim() !== "")
    .map((line) => {
      const fields = line.split(" \t").filter((field) => field.trim() !== "");
      return {
        k: Number(fields[0]),
        entries: fields.slice(1, -1),
        percent: fields[fields.length - 1].replace(/^\(|\)$/g, ""),
      };
    });
}

// Romberg's columns are the composite rules that Richardson extrapolation
// builds from the trapezoid, then unnamed higher orders.
const ROMBERG_COLUMNS = ["trapezoid", "Simpson", "Boole"];

function rombergTable(text) {
  const rows = rombergRows(text);
  const columns = Math.max(...rows.map((row) => row.entries.length));
  // The percent error of each row's last entry comes before the entries,
  // in view however far they run, covering none.
  let head = tag("th", { scope: "col" }, "k") + tag("th", { scope: "col" }, "panels") +
    tag("th", { scope: "col", class: "percent" }, "percent error");
  for (let j = 1; j <= columns; j++) {
    head += tag("th", { scope: "col" }, ROMBERG_COLUMNS[j - 1] || "R(k, " + j + ")");
  }
  const body = rows
    .map((row) => {
      let cells = tag("th", { scope: "row" }, String(row.k)) + tag("td", {}, String(2 ** (row.k - 1))) +
        tag("td", { class: "percent" }, escape(row.percent));
      for (let j = 0; j < columns; j++) {
        cells += tag("td", { "data-column": j + 1 }, row.entries[j] || "");
      }
      return tag("tr", {}, cells);
    })
    .join("");
  return tag("thead", {}, tag("tr", {}, head)) + tag("tbody", {}, body);
}

// Romberg's stop for a typed f, in words, from method 4's answer's stop,
// { converged, row, last, simpson }: whether row met the tolerance or
// Romberg stopped at its row limit, row's last entry, and the Simpson
// column's entries of rows 2 to row. Beside the stop: the
// last entry's true error; why, where it is beyond the tolerance or beyond
// the best Simpson entry; and, for an integral of 0 or near it, that the
// percent error means nothing. unbounded: where f'' has no finite bound,
// if anywhere, as the trapezoid's bound says; endsEqual: whether f'(b) =
// f'(a), as it also says, for then the trapezoid's h^2 term vanishes.
// scale: (b - a) max |f|, the size the integral would have without
// cancellation.
const ROMBERG_TOLERANCE = FACTS.rombergTolerance;
// An integral under this share of the scale is near 0: six or more digits
// cancelled.
const NEAR_ZERO = 1e-6;
function rombergStopNote(stop, problem, scale, unbounded, endsEqual) {
  const { converged, row, last, simpson } = stop;
  const tolerance = "10\u207b\u2079";
  let text = !converged
    ? "Romberg stopped at row " + row + ", its limit, before two neighbouring entries agreed within " + tolerance +
      ": its last entry is where it stopped, not a converged value."
    : "Romberg met the tolerance of " + tolerance + " at row " + row + ": two neighbouring entries of that row " +
      "agreed within it.";
  const exact = problem.exact;
  const error = exact - last;
  if (!Number.isFinite(error)) {
    return text + (Number.isFinite(exact) ? "" : " With no integral known to measure it against, how near that " +
      "entry is cannot be told.");
  }
  text += " Its last entry's true error, integral \u2212 entry, is " + signed(error) + ".";
  const errors = simpson.map((entry) => Math.abs(exact - entry));
  const best = errors.reduce((at, e, i) => (e < errors[at] ? i : at), 0);
  const beyondTolerance = Math.abs(error) > ROMBERG_TOLERANCE;
  const beyondSimpson = errors.length > 0 && Math.abs(error) > errors[best];
  // Errors at the doubles' rounding say nothing of the method.
  const rounding = roundingLevel(exact, scale);
  const level = rounding.toExponential(0).replace(/-/g, "\u2212");
  if (beyondSimpson && Math.abs(error) <= rounding) {
    text += " Both it and the Simpson column's best error are within the doubles' rounding, near " + level + " here (" +
      ROUNDING_WORDS + "): which is smaller is chance, not the method.";
  } else if (beyondTolerance && Math.abs(error) <= rounding) {
    text += " That is within the doubles' rounding for this f, near " + level + " (" + ROUNDING_WORDS + "): no " +
      "error below that can be counted on.";
  } else if (beyondTolerance || beyondSimpson) {
    text += " That is " + [beyondTolerance ? "more than the tolerance" : "",
      beyondSimpson ? "more than the error of its own Simpson column's best entry, row " + (best + 2) + "'s, " +
        errors[best].toExponential(2).replace(/-/g, "\u2212") : ""].filter(Boolean).join(", and ") + ". " +
      (!converged ? "" : "Agreement between neighbours is not accuracy: ") +
      "the extrapolation assumes the trapezoid's error falls in powers of h\u00b2, h\u2074, \u2026 from the first " +
      "row, of one panel, on, as it does where f's derivatives are bounded and f varies little across the first " +
      "rows' panels" + (unbounded ? "; here no bound of f\u2033 is proven near x = " + unbounded.replace(/-/g, "\u2212") + "."
      : endsEqual ? ". Here f\u2032(b) = f\u2032(a), so the trapezoid's error has no h\u00b2 term, and for a periodic " +
        "f over whole periods it falls faster than any power of h: its own column, the first, can be the better one to read."
      : ".");
  }
  if (Number.isFinite(scale) && Math.abs(exact) <= NEAR_ZERO * scale) {
    text += " The integral is " + (exact === 0 ? "0" : "near 0, under a millionth of (b \u2212 a) \u00d7 the largest |f|") +
      ", so the percent error, relative to it, means nothing here: the absolute error above is the one to read.";
  }
  return text;
}

// ---- What the errors tell ---------------------------------------------------

// The true error, integral - value, of a sweep row.
const trueError = (row, problem) => problem.exact - row.value;

// The sweep's n, from any rule that ran.
const sweepNs = (errors) =>
  (RULES.map((rule) => errors[rule.key] || []).find((rows) => rows.length > 0) || []).map((row) => row.n);

const splitRows = (split, key) => (split && split[key] && split[key].rows) || [];

// Rounding's share of the truncation error at each n of a rule's split.
const shareAt = (rows, n) => {
  const row = rows.find((r) => r.n === n);
  return row ? Math.abs(row.rounding) / Math.abs(row.truncation) : NaN;
};

// A rule's best n in double: where rounding overtakes truncation, the
// first n where it is the larger or the n before, whichever has the
// smaller larger part (past it the error is rounding, which only grows on
// the whole, whatever a lucky n shows). crossed: whether rounding overtook
// within the sweep; if not, the best n is the sweep's last and a larger n
// would still help. A rule exact at every n, in both, has none.
function bestN(rows) {
  if (rows.length === 0 || rows.every((row) => row.truncation === 0 && row.rounding === 0)) {
    return null;
  }
  const larger = (row) => Math.max(Math.abs(row.truncation), Math.abs(row.rounding));
  const over = rows.findIndex((row) => Math.abs(row.rounding) >= Math.abs(row.truncation));
  const best = over < 0 ? rows[rows.length - 1]
    : over > 0 && larger(rows[over - 1]) < larger(rows[over]) ? rows[over - 1] : rows[over];
  return { n: best.n, error: larger(best), crossed: over >= 0, row: best };
}

// Each rule's leading error term c / n^p for the f shown, from its
// truncation error in ball arithmetic at the sweep's two largest n: where the two
// give the same c within 1 %, that c is the term's; otherwise f is not
// smooth enough for it (or it vanishes), and the line through the
// truncation error at n = 16 shows the slope n^-p only.
function leadingTerms(split) {
  const terms = {};
  for (const rule of RULES) {
    const rows = splitRows(split, rule.key);
    const c = (row) => (row ? Math.abs(row.truncation) * row.n ** rule.power : NaN);
    const [before, last] = rows.slice(-2).map(c);
    const anchor = c(rows.find((row) => row.n === 16));
    if (rows.length < 2) {
      terms[rule.key] = null;
    } else if (last > 0 && Number.isFinite(last) && Math.abs(before / last - 1) < 0.01) {
      terms[rule.key] = { c: last, leading: true };
    } else {
      terms[rule.key] = anchor > 0 && Number.isFinite(anchor) ? { c: anchor, leading: false } : null;
    }
  }
  return terms;
}

// ---- Pictures on logarithmic axes ---------------------------------------------

// log10 of the x quantity across, log10 of the error up, in the 360 x 300
// box of index.html. Text is set at 15 units, so that it reads at 11 CSS
// pixels or more on a 320-pixel screen. The error axis spans 10^-16 to 1,
// and more where the errors need it, to 10^-24 at most.
const PLOT = { left: 76, right: 350, top: 16, bottom: 246 };
const Y_RANGE = [-16, 0];
const LOWEST = -24;
const round = (v) => Math.round(v * 10) / 10;

function marker(shape, x, y, attributes) {
  x = round(x);
  y = round(y);
  if (shape === "circle") {
    return tag("circle", Object.assign({ cx: x, cy: y, r: 3.5 }, attributes));
  }
  if (shape === "square") {
    return tag("rect", Object.assign({ x: x - 3.5, y: y - 3.5, width: 7, height: 7 }, attributes));
  }
  const points = [x + "," + (y - 4.5), x - 4.5 + "," + (y + 3.5), x + 4.5 + "," + (y + 3.5)].join(" ");
  return tag("polygon", Object.assign({ points }, attributes));
}

// "10" with a raised exponent.
function power(x, y, exponent) {
  return tag("text", { x, y, "text-anchor": "end", class: "y-tick" },
    "10" + tag("tspan", { dy: -7, class: "exponent" }, String(exponent).replace("-", "\u2212")));
}

// The error axis's decades for errors 10^exponent: [lowest, highest] and a
// grid line every `grid` decades, the least of GRIDS that keeps the axis
// to twelve of them (and the rounding out to two more), a label at every
// other: errors of any size, to 10^308, take at most 15 lines and 8 labels.
const GRIDS = [2, 4, 10, 20, 50];
function decades(exponents) {
  const least = Math.max(LOWEST, Math.min(Y_RANGE[0], ...exponents));
  const most = Math.max(Y_RANGE[1], ...exponents);
  const grid = GRIDS.find((size) => most - least <= 12 * size) || GRIDS[GRIDS.length - 1];
  return { range: [Math.max(LOWEST, grid * Math.floor(least / grid)), grid * Math.ceil(most / grid)], grid };
}

// The frame of a picture of errors (positive numbers): its grid, labelled
// ticks and axis titles, with the maps from n and an error to a place; an
// error of 0 or past the largest double is placed off the plot, not at
// an infinite place.
function logFrame(errorValues, axis, id) {
  const { range, grid } = decades(errorValues.filter((e) => e > 0 && Number.isFinite(e)).map(Math.log10));
  const labelStep = 2 * grid;
  const span = axis.span.map(Math.log10);
  const xAt = (v) => PLOT.left + ((Math.log10(v) - span[0]) / (span[1] - span[0])) * (PLOT.right - PLOT.left);
  const xOf = (rule, n) => xAt(axis.at(rule, n));
  const beyond = range[1] - range[0];
  const yOf = (error) => PLOT.bottom - ((Math.min(Math.max(Math.log10(error), range[0] - beyond), range[1] + beyond) - range[0]) /
    (range[1] - range[0])) * (PLOT.bottom - PLOT.top);
  let out = tag("defs", {}, tag("clipPath", { id: id + "-area" },
    tag("rect", { x: PLOT.left, y: PLOT.top, width: PLOT.right - PLOT.left, height: PLOT.bottom - PLOT.top })));
  for (let exponent = grid * Math.ceil(range[0] / grid); exponent <= range[1]; exponent += grid) {
    const y = round(yOf(10 ** exponent));
    out += tag("line", { class: "grid", x1: PLOT.left, x2: PLOT.right, y1: y, y2: y });
    if (exponent % labelStep === 0) {
      out += power(PLOT.left - 5, y + 5, exponent);
    }
  }
  for (const v of axis.ticks) {
    const x = round(xAt(v));
    out += tag("line", { class: "grid", x1: x, x2: x, y1: PLOT.top, y2: PLOT.bottom });
    out += tag("text", { x, y: PLOT.bottom + 18, "text-anchor": "middle", class: "x-tick" }, String(v));
  }
  out += tag("rect", { class: "axis", x: PLOT.left, y: PLOT.top, width: PLOT.right - PLOT.left,
    height: PLOT.bottom - PLOT.top });
  out += tag("text", { x: (PLOT.left + PLOT.right) / 2, y: PLOT.bottom + 40, "text-anchor": "middle",
    class: "axis-title" }, axis.title);
  out += tag("text", { x: -(PLOT.top + PLOT.bottom) / 2, y: 13, transform: "rotate(-90)", "text-anchor": "middle",
    class: "axis-title" }, "size of the error");
  return { out, xOf, yOf, xAt, plot: PLOT };
}

// One series: a line through its points, each with its marker.
function seriesLine(rule, points, kind, frame) {
  if (points.length === 0) {
    return "";
  }
  let line = tag("polyline", {
    points: points.map((p) => round(frame.xOf(rule, p.n)) + "," + round(frame.yOf(p.error))).join(" ") });
  for (const p of points) {
    line += marker(rule.marker, frame.xOf(rule, p.n), frame.yOf(p.error), { "data-n": p.n, "data-error": p.text });
  }
  return tag("g", { class: kind, "data-kind": kind }, line);
}

// A slope triangle on a rule's dashed line, one decade of n across and p
// decades down, labelled, so that a class reads the order off the picture.
function slopeTriangle(rule, term, frame) {
  const [x1, x2] = [32, 320].map((n) => round(frame.xOf(rule, n)));
  const [y1, y2] = [32, 320].map((n) => round(frame.yOf(term.c / n ** rule.power)));
  return tag("g", { class: "slope-triangle", "data-series": rule.key, stroke: rule.colour },
    tag("polyline", { points: x1 + "," + y1 + " " + x2 + "," + y1 + " " + x2 + "," + y2 }) +
    tag("text", { x: round((x1 + x2) / 2), y: round(y1 - 5), "text-anchor": "middle" }, "n \u00d7 10") +
    tag("text", { x: round(x2 + 5), y: round((y1 + y2) / 2 + 5) }, "slope \u2212" + rule.power));
}

// The rules in drawing order: the chosen one last, on top.
const drawingOrder = (chosen) => RULES.filter((r) => r.key !== chosen).concat(RULES.filter((r) => r.key === chosen));

const seriesGroup = (rule, chosen, content) => tag("g", { class: "series" + (rule.key === chosen ? " chosen" : ""),
  "data-series": rule.key, stroke: rule.colour, fill: rule.colour }, content);

// Each rule's plotted points, printed or true; an error of exactly zero
// has no place on a logarithmic axis and is left out.
function points(rows, kind, problem) {
  return rows
    .map((row) => {
      const error = kind === "printed" ? Number(row.printed) : Math.abs(trueError(row, problem));
      return { n: row.n, error, text: kind === "printed" ? row.printed : error.toExponential(2) };
    })
    .filter((point) => point.error > 0 && Number.isFinite(point.error));
}

// errors: for each rule key, its rows: { n, printed (text), value (double) };
// a rule that could not run has none. The printed errors are hollow markers
// on a thin line; the true errors, from the full doubles, solid markers on
// a thick line; each rule's leading term, from split, a thin dashed line
// in its colour. axisKey: "n" or "evaluations".
// bounds (bounds.js's view), where known, adds each rule's proven bound
// as a dotted line in its colour. overlay: other rules drawn beneath
// (fair.js), as { errors, svg(frame) }.
function convergenceSvg(errors, chosen, problem, axisKey, split, bounds, overlay) {
  const series = RULES.map((rule) => ({ rule, printed: points(errors[rule.key] || [], "printed", problem),
    true: points(errors[rule.key] || [], "true", problem) }));
  const boundAt = (rule, n) => (bounds ? bounds.at(rule, n) : NaN);
  const boundValues = RULES.flatMap((rule) => sweepNs(errors).map((n) => boundAt(rule, n)))
    .filter((v) => Number.isFinite(v) && v > 0);
  const frame = logFrame(series.flatMap((s) => s.printed.concat(s.true)).map((p) => p.error).concat(boundValues)
    .concat(overlay ? overlay.errors : []), AXES[axisKey || "n"], "convergence");
  let out = tag("title", {}, "Size of the error against " + AXES[axisKey || "n"].title +
    " on logarithmic axes for the three composite rules: " +
    (problem.referenceName === problem.exactName ? "as printed and true, against " + problem.exactName
      : "as printed against " + problem.referenceName + ", and true against " + problem.exactName)) + frame.out;

  let lines = "";
  const terms = leadingTerms(split);
  const sloped = ruleOf(chosen) && terms[chosen] ? ruleOf(chosen) : RULES.find((rule) => terms[rule.key]);
  if (sloped) {
    lines += slopeTriangle(sloped, terms[sloped.key], frame);
  }
  for (const rule of RULES) {
    const term = terms[rule.key];
    if (term) {
      const guide = [];
      for (let e = Math.log10(1.5); e <= Math.log10(12000) + 1e-9; e += (Math.log10(12000) - Math.log10(1.5)) / 24) {
        const n = 10 ** e;
        guide.push(round(frame.xOf(rule, n)) + "," + round(frame.yOf(term.c / n ** rule.power)));
      }
      const named = term.leading ? rule.label + ": the leading error term, " + Number(term.c.toPrecision(3)) + "/n^" + rule.power
        : rule.label + ": the slope for a smooth f, c/n^" + rule.power + ", which this f's error does not follow";
      lines += tag("polyline", { class: "guide" + (term.leading ? "" : " slope"), "data-series": rule.key,
        stroke: rule.colour, points: guide.join(" ") }, tag("title", {}, escape(named)));
    }
  }
  for (const rule of RULES) {
    // Across n, c/n^p is straight: its ends draw it.
    const at = sweepNs(errors).map((n) => [n, boundAt(rule, n)]).filter(([, v]) => Number.isFinite(v) && v > 0)
      .filter((point, i, all) => axisKey === "evaluations" || i === 0 || i === all.length - 1);
    if (at.length > 1) {
      lines += tag("polyline", { class: "bound", "data-series": rule.key, stroke: rule.colour,
        points: at.map(([n, v]) => round(frame.xOf(rule, n)) + "," + round(frame.yOf(v))).join(" ") },
      tag("title", {}, escape(rule.label + ": proven bound")));
    }
  }
  // The files' reference apart from the integral: the program's offset. A
  // typed f has one number for both, or none (NaN), and no line.
  if (Number.isFinite(problem.reference) && Number.isFinite(problem.exact) && problem.reference !== problem.exact) {
    const offset = round(frame.yOf(Math.abs(problem.reference - problem.exact)));
    lines += tag("line", { class: "offset", x1: PLOT.left, x2: PLOT.right, y1: offset, y2: offset });
  }
  for (const rule of drawingOrder(chosen)) {
    const s = series.find((item) => item.rule === rule);
    lines += seriesGroup(rule, chosen, seriesLine(rule, s.printed, "printed", frame) + seriesLine(rule, s.true, "true", frame));
  }
  return out + tag("g", { "clip-path": "url(#convergence-area)" }, (overlay ? overlay.svg(frame) : "") + lines);
}

// The leading terms in words, under the picture: c/n^p where the data
// follow it; where they do not, the line is the slope a smooth f's error
// would have, n^-p, and is said to be that.
function guidesNote(split) {
  const terms = leadingTerms(split);
  const named = RULES.filter((rule) => terms[rule.key]);
  if (named.length === 0) {
    return split ? (RULES.every((rule) => refusedSplit(split, rule.key))
      ? "No dashed lines: no rule's error could be taken apart; beside the picture below, each says why."
      : "No dashed lines: no rule's truncation error here gives a leading term or a slope.")
      : "The dashed lines, each rule's leading error term, follow once its error has been taken apart below.";
  }
  const power = (rule) => tag("sup", {}, String(rule.power));
  const c = (term) => plainNumber(term.c);
  const leading = named.filter((rule) => terms[rule.key].leading);
  const slopes = named.filter((rule) => !terms[rule.key].leading);
  let text = "";
  if (leading.length > 0) {
    text += "The dashed lines are the rules' own leading error terms for this f, from each one's truncation error " +
      "at n = 4096 and 8192: " + leading.map((rule) => rule.label + " " + c(terms[rule.key]) + "/n" +
      power(rule)).join(", ") + ". ";
  }
  if (slopes.length > 0) {
    const one = slopes.length === 1;
    const labels = slopes.map((rule) => rule.label);
    text += "The " + (one ? "dashed line of the " : "dashed lines of the ") +
      (one ? labels[0] : labels.slice(0, -1).join(", ") + " and " + labels[labels.length - 1]) +
      (one ? " rule is" : " rules are") + " the slope for a smooth f, c/n" + (one ? power(slopes[0]) : tag("sup", {}, "p")) +
      ", drawn through the truncation error at n = 16; this f's " + (one ? "error does" : "errors do") +
      " not follow it.";
  }
  return text.trim();
}

// Each error taken apart, for the three rules: the truncation error
// (solid markers, solid line) and the rounding error (hollow markers,
// dashed line), and each rule's best n marked where rounding overtook
// truncation within the sweep.
function splitSvg(split, chosen, axisKey) {
  const axis = AXES[axisKey || "n"];
  const kept = (value) => value !== 0 && Number.isFinite(value);
  const all = RULES.flatMap((rule) => splitRows(split, rule.key)).flatMap((row) => [row.truncation, row.rounding])
    .filter(kept).map(Math.abs);
  const frame = logFrame(all, axis, "split");
  let out = tag("title", {}, "Truncation and rounding errors against " + axis.title +
    " on logarithmic axes for the three composite rules, with each rule's best n in double") + frame.out;
  let lines = "";
  let labels = "";
  const crossed = RULES.filter((rule) => (bestN(splitRows(split, rule.key)) || {}).crossed);
  for (const rule of drawingOrder(chosen)) {
    const rows = splitRows(split, rule.key);
    const part = (kind) => rows.filter((row) => kept(row[kind]))
      .map((row) => ({ n: row.n, error: Math.abs(row[kind]), text: signed(row[kind]) }));
    let group = seriesLine(rule, part("truncation"), "truncation", frame) + seriesLine(rule, part("rounding"), "rounding", frame);
    // The label at the top, left of its line, where the errors of large
    // n are small; named by its rule where more than one is marked.
    if (crossed.includes(rule)) {
      const best = bestN(rows);
      const x = round(frame.xOf(rule, best.n));
      const left = x > 160;
      group += tag("line", { class: "best", x1: x, x2: x, y1: PLOT.top, y2: PLOT.bottom, "data-n": best.n });
      labels += tag("text", { x: left ? x - 5 : x + 5, y: PLOT.top + 17 + 18 * crossed.indexOf(rule),
        "text-anchor": left ? "end" : "start", class: "best-label", fill: rule.colour, "data-series": rule.key },
      (crossed.length > 1 ? rule.label + ": " : "") + "best n " + best.n);
    }
    lines += seriesGroup(rule, chosen, group);
  }
  return out + tag("g", { "clip-path": "url(#split-area)" }, lines) + labels;
}

// The best n of each rule in words, beside the picture.
function splitSummary(split) {
  const items = RULES.map((rule) => {
    const part = split && split[rule.key];
    if (!part) {
      return "";
    }
    if (part.refused !== undefined) {
      return tag("li", { "data-series": rule.key }, escape(rule.label + ": not computed: " + part.refused));
    }
    if (part.rows.length === 0) {
      return "";
    }
    const best = bestN(part.rows);
    const at = (row) => "truncation " + signed(row.truncation) + ", rounding " + signed(row.rounding);
    const last = part.rows[part.rows.length - 1];
    // Exact from some n on, as the mid-point rule for |x - 0.5| once 0.5 is a node.
    const zero = (row) => row.truncation === 0 && row.rounding === 0;
    const from = part.rows.findIndex((row, i) => part.rows.slice(i).every(zero));
    const text = best === null ? rule.label + ": exact for this f at every n, at exact nodes and in doubles alike."
      : from >= 0 ? rule.label + ": exact for this f from n = " + part.rows[from].n + " on, at exact nodes and in doubles alike."
      : best.crossed
      ? rule.label + ": best n " + best.n + " (" + at(best.row) + "); past it rounding is the larger part " +
        "(at n = " + last.n + ": " + at(last) + ")."
      : rule.label + ": rounding never overtakes truncation up to n = " + last.n + " (" + at(last) +
        "): a larger n would still help.";
    return tag("li", { "data-series": rule.key, "data-best": best && best.n }, text);
  });
  return items.join("");
}

// ---- Tables -------------------------------------------------------------------

// Per doubling of n: the true error's ratio e(n/2) / e(n), and the observed
// order log2 of it: 4 and 2 for the mid-point and trapezoidal rules, 16 and
// 4 for Simpson's, where f is smooth and rounding has not taken over. One
// table per rule, with rounding's share of the truncation error; a row
// whose ratio rounding distorts, at n or n/2, is greyed.
// Why a rule has no errors, or why its errors were not taken apart: its
// reason, or undefined.
const refusedRule = (errors, key) => (errors.refused || {})[key];
const refusedSplit = (split, key) => split && split[key] && split[key].refused;
const notComputed = (reason, columns, rows) => tag("td", { class: "refused", colspan: columns, rowspan: rows },
  escape("not computed: " + reason));

// bounds (bounds.js's view): a column of each proven bound beside its
// true error, "\u2026" while it is not known.
function orderTables(errors, chosen, problem, split, bounds) {
  const ns = sweepNs(errors);
  return RULES.map((rule) => {
    const list = errors[rule.key] || [];
    const rows = splitRows(split, rule.key);
    const head = tag("tr", {}, tag("th", { scope: "col" }, "n") + tag("th", { scope: "col" }, "ratio") +
      tag("th", { scope: "col" }, "order") + tag("th", { scope: "col", class: "share" }, "rounding \u00f7 truncation") +
      tag("th", { scope: "col", class: "bound" }, "proven bound, \u00d7 true error"));
    const refused = refusedRule(errors, rule.key);
    // Pending ("\u2026") only while the split is still to come.
    const noShare = split ? "\u2014" : "\u2026";
    let body = refused === undefined ? "" : tag("tr", {}, notComputed(refused, 5));
    for (let i = 1; i < ns.length && refused === undefined; i++) {
      const n = ns[i];
      const ratio = list.length > i ? Math.abs(trueError(list[i - 1], problem)) / Math.abs(trueError(list[i], problem)) : NaN;
      const share = shareAt(rows, n);
      const distorted = [share, shareAt(rows, n / 2)].some((s) => s >= ROUNDING_SHARE);
      const shareText = share === Infinity ? "\u221e" : Number.isFinite(share) ? (share < 0.001 ? "<\u20090.001"
        : share < 1e4 ? String(Number(share.toPrecision(2))) : share.toExponential(1)) : noShare;
      body += tag("tr", distorted ? { class: "rounding" } : {},
        tag("th", { scope: "row" }, String(n) + (distorted ? tag("span", { class: "visually-hidden" }, ", rounding") : "")) +
        tag("td", {}, figure(ratio, 2)) + tag("td", {}, figure(Math.log2(ratio), 2)) +
        tag("td", { class: "share" }, escape(shareText)) +
        tag("td", {}, list.length > i ? escape(bounds ? bounds.cell(rule, n, trueError(list[i], problem))
          : "\u2026") : "\u2014"));
    }
    const unsplit = refused === undefined && refusedSplit(split, rule.key);
    if (unsplit) {
      body += tag("tr", {}, notComputed("rounding \u00f7 truncation, " + unsplit, 5));
    }
    return tag("table", { class: "order-table" + (rule.key === chosen ? " chosen" : ""), "data-series": rule.key },
      tag("caption", {}, rule.label) + tag("thead", {}, head) + tag("tbody", {}, body));
  }).join("");
}

// The plotted numbers as a table, each rule a group of columns: the
// printed error, the true error with its sign, and its two parts.
function errorTable(errors, problem, split) {
  const parts = ["printed", "integral \u2212 value", "truncation", "rounding"];
  let groups = tag("colgroup", {}, "");
  let rules = tag("td", {}, "");
  let heads = tag("th", { scope: "col" }, "n");
  for (const rule of RULES) {
    groups += tag("colgroup", { span: parts.length }, "");
    rules += tag("th", { scope: "colgroup", colspan: parts.length, "data-series": rule.key }, rule.label);
    heads += parts.map((part) => tag("th", { scope: "col" }, part)).join("");
  }
  const ns = sweepNs(errors);
  // With no rule run, one row still says why for each.
  const body = (ns.length > 0 ? ns : [null])
    .map((n, i) => {
      let cells = tag("th", { scope: "row" }, n === null ? "\u2014" : String(n));
      for (const rule of RULES) {
        const refused = refusedRule(errors, rule.key);
        if (refused !== undefined) {
          // One cell across the rule's columns and rows says why.
          cells += i === 0 ? notComputed(refused, parts.length, Math.max(1, ns.length)) : "";
          continue;
        }
        const row = (errors[rule.key] || [])[i];
        const apart = splitRows(split, rule.key).find((r) => r.n === n);
        const missing = split ? "\u2014" : "\u2026";
        cells += row ? tag("td", {}, row.printed) + tag("td", {}, signed(trueError(row, problem)))
          : tag("td", {}, "\u2014") + tag("td", {}, "\u2014");
        cells += tag("td", {}, apart ? signed(apart.truncation) : missing) + tag("td", {}, apart ? signed(apart.rounding) : missing);
      }
      return tag("tr", {}, cells);
    })
    .join("");
  return groups + tag("thead", {}, tag("tr", {}, rules) + tag("tr", {}, heads)) + tag("tbody", {}, body);
}

// The sweeps' rows for a CSV file (describe.csvLines), one per rule and n,
// every number a double that reads back: the value, the error the file
// prints, the true error and its two parts, all integral - value.
function sweepsCsvRows(errors, problem, split) {
  const rows = [["rule", "n", "value", "printed error", "true error (integral - value)",
    "truncation error (integral - rule at exact nodes)", "rounding error (rule at exact nodes - value)"]];
  for (const rule of RULES) {
    for (const row of errors[rule.key] || []) {
      const parts = splitRows(split, rule.key).find((r) => r.n === row.n);
      rows.push([rule.label, row.n, row.value, row.printed, trueError(row, problem),
        parts ? parts.truncation : "", parts ? parts.rounding : ""]);
    }
  }
  return rows;
}

// The program's errors and split, as the page carries them for drawing
// again: each row a short list, not an object with its names; and its f's
// tree as written (mathml.js), for its pictures' titles.
// The rules' bounds as the page keeps them: what their words and filled-in
// formulas take; the maximum's upper bound only where it is not attained.
const BOUND_PARTS = ["bound", "attained", "at", "end", "numerator", "denominator", "parts", "ends_equal", "end_value"];
const pageBound = (answer) => (!answer ? null : answer.bound === undefined ? answer : Object.fromEntries(
  [...BOUND_PARTS, ...(answer.attained ? [] : ["maximum"])].filter((name) => answer[name] !== undefined)
    .map((name) => [name, answer[name]])));
function packData(errors, split, boundAnswers, tree) {
  const pack = (rows, names) => rows.map((row) => names.map((name) => row[name]));
  return JSON.stringify({ tree, ...Object.fromEntries(RULES.map((rule) => [rule.key, {
    errors: pack(errors[rule.key], ["n", "printed", "value"]),
    split: pack(splitRows(split, rule.key), ["n", "truncation", "rounding"]),
    bound: pageBound((boundAnswers || {})[rule.key]) }])),
  pageBounds: Object.fromEntries(PAGE_RULES.map((rule) => [rule.key, pageBound((boundAnswers || {})[rule.key])])) });
}

function unpackData(text) {
  const data = JSON.parse(text);
  const unpack = (rows, names) => rows.map((row) => Object.fromEntries(names.map((name, i) => [name, row[i]])));
  return {
    errors: Object.fromEntries(RULES.map((rule) => [rule.key, unpack(data[rule.key].errors, ["n", "printed", "value"])])),
    split: Object.fromEntries(RULES.map((rule) => [rule.key, { rows: unpack(data[rule.key].split, ["n", "truncation", "rounding"]) }])),
    boundAnswers: { ...Object.fromEntries(RULES.map((rule) => [rule.key, data[rule.key].bound])), ...(data.pageBounds ?? {}) },
    tree: data.tree ?? null,
  };
}

export { SUMS, PAGE_RULES, superscript, minus, plainNumber, curveScale, roundingLevel, ROUNDING_WORDS, explorerRule, isSum, isGauss, ruleName, PROGRAM, typedProblem, packData, unpackData, trustedUnit, RULES, ruleOf, AXES, ROUNDING_SHARE, escape, tag, signed, rombergTable,
  rombergStopNote,
  convergenceSvg, guidesNote, splitSvg, splitSummary, orderTables, errorTable, sweepsCsvRows, sweepErrors, sweepErrorRows, trustedSplit,
  bestN, leadingTerms, marker, round, decades };
