// The rules' proven a-priori error bounds in words and numbers: pure
// functions, in the style of render.js, shared by the build step that writes
// the page (prerender.js), the page's pictures and tables (results.js) and
// its explorer. Loaded after the page is shown: the page as built holds what
// they wrote of the program's integral.
import * as render from "./render.js";

const { RULES, escape } = render;

// Each rule's proven bound of its truncation error (error_bounds.hpp), from
// typed_error_bound's answers at n = 2, by rule key: { bound, maximum },
// the bound and max|f''| or max|f''''|, each rounded up, or { infinite,
// reason }. The bound is
// c (b - a)^(p+1) max|f^(p)| / n^p, so at any n it is BOUND (2/n)^p: BOUND
// times a power of 2 is exact in double, and its quotient by n^p (exact
// for n up to 8192) is rounded up here by more than its rounding, so that
// every bound shown is at least the proven one. null: not known (yet).
function parseBounds(answers) {
  if (!answers) {
    return null;
  }
  return Object.fromEntries(BOUNDED.map((rule) => {
    const answer = answers[rule.key];
    if (!answer || answer.refused !== undefined) {
      return [rule.key, null];
    }
    if (answer.infinite) {
      return [rule.key, { infinite: true, reason: answer.reason }];
    }
    return [rule.key, { infinite: false, scaled: Number(answer.bound) * askedAt(rule) ** rule.power, maximum: answer.maximum }];
  }));
}

// The rules with a bound: the program's, asked for at n = 2 (a power of 2
// times a bound is exact), and the explorer's own, each at its fewest n.
// The page has each at any n from that answer. The mixed scheme's is
// Simpson's times (4 (n - s) + 9 s) / (4n), s the sub-intervals its 3/8
// rule takes, 3 where n is odd (reference/error_bounds.hpp).
const BOUNDED = [...RULES, ...render.PAGE_RULES];
const askedAt = (rule) => (rule.method ? 2 : rule.fewest);
const askedRule = (rule) => rule.method ?? rule.rule;
const schemeFactor = (rule, n) => (rule.key === "mixed-simpson" ? (4 * n + 5 * (n % 2 === 1 ? 3 : 0)) / (4 * n) : 1);

// The bound of rule (a RULES or PAGE_RULES entry) at n: +Infinity where it
// is infinite, NaN where it is not known. Its quotient and the scheme's
// factor round at most four times, each by under 2^-53 of it.
function boundAt(bounds, rule, n) {
  const bound = bounds && bounds[rule.key];
  if (!bound) {
    return NaN;
  }
  if (bound.infinite) {
    return Infinity;
  }
  const quotient = (bound.scaled / n ** rule.power) * schemeFactor(rule, n);
  return quotient === 0 ? 0 : quotient * (1 + 2 ** -50) + Number.MIN_VALUE;
}

// A bound in two significant digits, rounded up: "2.3e\u22124".
function upward(value) {
  if (value === 0) {
    return "0";
  }
  let [mantissa, exponent] = value.toExponential(1).split("e").map(Number);
  if (Number(mantissa + "e" + exponent) < value) {
    mantissa = (Math.round(mantissa * 10) + 1) / 10;
    if (mantissa >= 10) {
      mantissa = 1;
      exponent += 1;
    }
  }
  return (mantissa.toFixed(1) + (exponent === 0 ? "" : "e" + exponent)).replace(/-/g, "\u2212");
}

const sized = (value) => Math.abs(value).toExponential(1).replace(/e\+?0$/, "").replace("e+", "e").replace(/-/g, "\u2212");
// How many times the error the bound is, in two significant digits.
const times = (ratio) => (ratio < 10 ? ratio.toPrecision(2) : ratio < 1e4 ? String(Number(ratio.toPrecision(2)))
  : ratio.toExponential(1).replace("e+", "e")) + "\u00d7";

// The bound beside the true error, in words: "bound 2.3e\u22124, true error
// 7.6e\u22125, the bound 3\u00d7 the error". The bound is of the truncation
// error; below the double's true error, rounding is the rest, and it says so.
function boundWords(bound, error) {
  if (Number.isNaN(bound) || !Number.isFinite(error)) {
    return "";
  }
  if (bound === Infinity) {
    return "bound \u221e, true error " + sized(error);
  }
  if (bound === 0) {
    // The rule is exact for f: what error there is, is rounding's.
    return "bound 0, exact for this f; true error " + sized(error) + (error === 0 ? "" : ", rounding alone");
  }
  const text = "bound " + upward(bound) + ", true error " + sized(error);
  return error === 0 ? text : text + ", the bound " + times(bound / Math.abs(error)) + " the error";
}

// Where the bound is below the true error.
const BELOW = "The bound is below the true error: it bounds the truncation error alone, and rounding makes the rest.";

// The same, short, for a table headed "proven bound, \u00d7 true error":
// "2.3e\u22124, 3.0\u00d7".
function boundCell(bound, error) {
  if (Number.isNaN(bound) || !Number.isFinite(error)) {
    return "";
  }
  return bound === Infinity ? "\u221e" : upward(bound) + (error === 0 ? ", error 0" : ", " + times(bound / Math.abs(error)));
}

const DERIVATIVE = { 2: "f\u2033", 4: "f\u2057", 6: "f\u207d\u2076\u207e", 8: "f\u207d\u2078\u207e", 10: "f\u207d\u00b9\u2070\u207e" };
const H_POWER = { 2: "h\u00b2", 4: "h\u2074", 6: "h\u2076", 8: "h\u2078", 10: "h\u00b9\u2070" };
const FORMULA = { midpoint: "(b \u2212 a)(2h)\u00b2/24", trapezoid: "(b \u2212 a)h\u00b2/12", simpson: "(b \u2212 a)h\u2074/180" };

// Where a rule's bound is infinite: why, and, where f^(p) has no finite
// bound near a point, why the rule may still converge.
function infiniteBound(rule, bound) {
  const reason = bound.reason.replace(/f''''/g, DERIVATIVE[4]).replace(/f''/g, DERIVATIVE[2])
    .replace(/f\^\((\d+)\)/g, (_, k) => DERIVATIVE[k]).replace(/\.$/, "");
  let text = "The " + rule.label + " rule's bound is infinite: " + reason[0].toLowerCase() + reason.slice(1) + ".";
  if (/^No finite bound/.test(reason)) {
    text += " There " + DERIVATIVE[rule.power] + " is unbounded (or f's formula cannot be evaluated on an interval " +
      "around the point, as 0/0). Where f itself is continuous on [a, b], as \u221ax is on [0, 1], the rule still " +
      "converges: its weighted sums of f's values tend to the integral, as Riemann sums do. But its error no longer " +
      "falls as " + H_POWER[rule.power] + ", which needs a bounded " + DERIVATIVE[rule.power] + ": it falls at a lower " +
      "order, as its table of orders shows.";
  }
  return text;
}

// The bounds in words, under the convergence picture.
function boundsNote(bounds) {
  if (!bounds) {
    return "";
  }
  const finite = RULES.filter((rule) => bounds[rule.key] && !bounds[rule.key].infinite);
  let text = finite.length === 0 ? "" : "The dotted lines are the proven bounds of the truncation error: " +
    finite.map((rule) => rule.label + " " + FORMULA[rule.key] + " \u00d7 max|" + DERIVATIVE[rule.power] + "|, " +
    Number(bounds[rule.key].maximum)).join("; ") + "; each maximum proven over [a, b] in ball arithmetic, within " +
    "1.1\u00d7 of f's largest value found where 512 pieces allow.";
  for (const rule of RULES.filter((r) => bounds[r.key] && bounds[r.key].infinite)) {
    text += " " + infiniteBound(rule, bounds[rule.key]);
  }
  return escape(text.trim());
}

// What render.js's convergence picture and tables of orders take: the
// bound of a rule at n, and its table cell beside the true error; null
// while the bounds are not known.
function view(answers) {
  const bounds = parseBounds(answers);
  return bounds && { at: (rule, n) => boundAt(bounds, rule, n),
    cell: (rule, n, error) => boundCell(boundAt(bounds, rule, n), error) || "\u2014" };
}

export { BELOW, BOUNDED, askedAt, askedRule, parseBounds, boundAt, upward, boundWords, boundCell, infiniteBound, boundsNote, view };
