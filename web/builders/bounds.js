// The rules' proven a-priori error bounds in words and numbers: pure
// functions, in the style of render.js, shared by the build step that writes
// the page (prerender.js), the page's pictures and tables (results.js) and
// its explorer. Loaded after the page is shown: the page as built holds what
// they wrote of the program's integral.
import { FACTS } from "./facts.js";
import * as render from "./render.js";

const { RULES, escape, minus, plainNumber } = render;

// Each rule's proven bound of its truncation error (error_bounds.hpp), from
// typed_error_bound's answers at n = 2, by rule key: the answer, with
// scaled, or { infinite, reason, f_bounded, inside }. The bound is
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
      return [rule.key, { ...answer, infinite: true }];
    }
    return [rule.key, { ...answer, infinite: false, scaled: Number(answer.bound) * askedAt(rule) ** rule.power }];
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
// The mixed scheme's constant at n, (4(n - s) + 9s)/(720n) with s = 3 of
// its sub-intervals the 3/8 rule's where n is odd (reference/error_bounds.hpp):
// its numerator and denominator, and its factor over Simpson's 1/180.
const mixedTerm = (n) => [4 * n + 5 * (n % 2 === 1 ? 3 : 0), 720 * n];
function schemeFactor(rule, n) {
  if (rule.key !== "mixed-simpson") {
    return 1;
  }
  const [numerator, denominator] = mixedTerm(n);
  return (180 * numerator) / denominator;
}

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

// A bound in three significant digits, rounded up: "2.35e\u22124". Where the
// nearest three digits are value's own first three, the digits after them
// (to 100) decide, exactly: the double 0.1 is above 0.100, and shows as 0.101.
function upward(value) {
  if (value === 0) {
    return "0";
  }
  const shown = value.toExponential(2);
  const exact = value.toExponential(99);
  let [mantissa, exponent] = shown.split("e").map(Number);
  const roundedDown = shown === exact.slice(0, 4) + exact.slice(exact.indexOf("e"));
  if (roundedDown && /[1-9]/.test(exact.slice(4, exact.indexOf("e")))) {
    mantissa = (Math.round(mantissa * 100) + 1) / 100;
    if (mantissa >= 10) {
      mantissa = 1;
      exponent += 1;
    }
  }
  return (mantissa.toFixed(2) + (exponent === 0 ? "" : "e" + exponent)).replace(/-/g, "\u2212");
}

// How many times the error the bound is, in two significant digits.
const times = (ratio) => (ratio < 10 ? ratio.toPrecision(2) : ratio < 1e4 ? String(Number(ratio.toPrecision(2)))
  : ratio.toExponential(1).replace("e+", "e")) + "\u00d7";

// The bound beside the true error, for the explorer's readout, whose row
// above gives that error: "2.3e\u22124, 3.0\u00d7 the error". The bound is
// of the truncation error; below the double's true error, rounding is the
// rest, and it says so.
function boundWords(bound, error) {
  if (Number.isNaN(bound) || !Number.isFinite(error)) {
    return "";
  }
  if (bound === Infinity) {
    return "\u221e: none proven";
  }
  if (bound === 0) {
    // Short, as the readout's other values, so that its names never wrap;
    // the rounding that makes any error is said below it (ROUNDED).
    return "0: exact for this f";
  }
  return upward(bound) + (error === 0 ? "" : ", " + times(bound / Math.abs(error)) + " the error");
}

// An end or a width to 4 digits: 0.8, 0.025, 3.142.
const fourDigits = (value) => minus(String(Number(value.toPrecision(4))));

// max|f^(p)| as a student can check it: "max|f\u2033| = 400, at x = 0" where
// it is proven to 3 digits, and where it is reached; "max|f\u2033| \u2264 438"
// where it is only bounded.
function maximumWords(rule, bound) {
  const name = "max|" + derivative(rule.power) + "|";
  return bound.attained === undefined ? name + " \u2264 " + plainNumber(bound.maximum)
    : name + " = " + plainNumber(bound.attained) + (bound.end ? ", at x = " : ", near x = ") + minus(bound.at);
}

// The bound's formula with its numbers filled in, as a student works it
// by hand: "0.8 \u00d7 0.025\u00b2 \u00d7 400/24 = 8.33e\u22123", from the maximum to
// its 3 digits and the interval's width at n. The mixed scheme's constant
// is (4(n \u2212 s) + 9s)/(720n), s = 3 where n is odd (reference/error_bounds.hpp).
function filledFormula(rule, bound, n, width) {
  if (!bound || bound.infinite || bound.parts === undefined) {
    return "";
  }
  const w = width / (bound.parts * n / askedAt(rule));
  const [numerator, denominator] = rule.key === "mixed-simpson" ? mixedTerm(n) : [bound.numerator, bound.denominator];
  const maximum = Number(bound.attained ?? bound.maximum);
  const value = (numerator / denominator) * width * w ** rule.power * maximum;
  // Where the interval's numbers pass the doubles, or f^(p) is 0, a hand
  // computation has nothing to check.
  if (!(value > 0 && value < Infinity && width < 1e6)) {
    return "";
  }
  const constant = denominator <= 1e6 ? (numerator === 1 ? "" : " \u00d7 " + numerator) + "/" + denominator
    : " \u00d7 " + plainNumber(numerator / denominator);
  return fourDigits(width) + " \u00d7 " + fourDigits(w) + render.superscript(rule.power) + " \u00d7 " +
    plainNumber(maximum) + constant + " \u2248 " + minus(value.toExponential(2).replace(/e\+0$/, "").replace("e+", "e"));
}

// Where the bound is below the true error.
const BELOW = "The bound is below the true error: it bounds the truncation error alone, and rounding makes the rest.";
const ROUNDED = "The rule is exact for this f: the error it shows is the doubles' rounding.";

// The same, short, for a table headed "proven bound, \u00d7 true error":
// "2.3e\u22124, 3.0\u00d7".
function boundCell(bound, error) {
  if (Number.isNaN(bound) || !Number.isFinite(error)) {
    return "";
  }
  return bound === Infinity ? "\u221e" : upward(bound) + (error === 0 ? ", error 0" : ", " + times(bound / Math.abs(error)));
}

// f's k-th derivative as the page writes it: f\u2032 to f\u2057, then f\u207d\u2075\u207e, f\u207d\u2076\u207e, ...
const derivative = (k) => ["f", "f\u2032", "f\u2033", "f\u2034", "f\u2057"][k] ?? "f\u207d" + render.superscript(k) + "\u207e";
// Each rule's bound, c (b - a) w^p max|f^(p)| (reference/error_bounds.hpp).
const FORMULA = { midpoint: "(b \u2212 a)(2h)\u00b2/24", trapezoid: "(b \u2212 a)h\u00b2/12", simpson: "(b \u2212 a)h\u2074/180",
  "panel-midpoint": "(b \u2212 a)h\u00b2/24", "three-eighths": "(b \u2212 a)h\u2074/80", boole: "2(b \u2212 a)h\u2076/945",
  "mixed-simpson": "(b \u2212 a)h\u2074(4(n \u2212 s) + 9s)/(720n)" };
for (let m = 1; m <= 5; m++) {
  FORMULA["gauss-legendre-" + m] = "(b \u2212 a)H" + render.superscript(2 * m) + "(m!)\u2074/((2m + 1)((2m)!)\u00b3)";
}

// The bound's formula and its numbers, for the explorer: "The bound:
// (b \u2212 a)h\u00b2/12 \u00d7 max|f\u2033| = 0.8 \u00d7 0.0125\u00b2 \u00d7 400/12 \u2248 4.17e\u22123, with max|f\u2033| = 400,
// at x = 0; the readout rounds it up." The arithmetic of the numbers
// shown is rounded to nearest, as by hand; the readout's bound, proven, up.
function boundFormula(rule, bound, n, width) {
  const filled = filledFormula(rule, bound, n, width);
  return filled === "" ? "" : "The bound" + (render.isGauss(rule.rule) ? ", m = " + rule.points : "") +
    ": " + FORMULA[rule.key] + " \u00d7 max|" + derivative(rule.power) + "| = " + filled + ", with " +
    maximumWords(rule, bound) + "; the readout rounds it up.";
}

// Where the bounds of rules, one or more, are infinite for one reason:
// why, in the module's words.
function infiniteBound(rules, bound) {
  const reason = bound.reason.replace(/f''''/g, derivative(4)).replace(/f''/g, derivative(2))
    .replace(/f\^\((\d+)\)/g, (_, k) => derivative(Number(k))).replace(/\.$/, "");
  const labels = rules.map((rule) => rule.label);
  const named = labels.length === 1 ? labels[0] + " rule's bound is"
    : labels.slice(0, -1).join(", ") + " and " + labels[labels.length - 1] + " rules' bounds are";
  return "The " + named + " infinite: " + reason[0].toLowerCase() + reason.slice(1) + ".";
}

// What an infinite bound means for the f shown, said once: what is known
// of f itself near the point (bound.f_near), and whether that point is
// inside the interval, where n's doubling may move it within its panel.
function unboundedWords(bound) {
  if (bound.near === undefined) {
    return "";
  }
  const point = "x = " + minus(bound.near);
  const there = "There the derivative is unbounded, as at a corner of f or where f is infinitely steep, or f's " +
    "formula cannot be evaluated around " + point + ". ";
  if (bound.f_near === "infinite") {
    return there + "f itself is infinite at " + point + ": the integral is improper. A rule that takes f at that " +
      "point cannot run; one that does not converges slowly, if at all.";
  }
  if (bound.f_near !== "bounded") {
    return there + "No bound of f itself is proven near " + point + " either, so the page cannot say how fast the " +
      "rules converge: the tables of orders show what they do.";
  }
  return there + "f itself stays bounded there, so the rules still converge, but their errors need not fall at the " +
    "textbook's orders: the tables of orders show how fast." + (bound.inside ? " And " + point + " is inside the " +
    "interval: as n doubles, where it falls within its panel may change, so the error need not fall by a steady " +
    "factor, and the orders can jump from one n to the next." : "");
}

// Why a rule's error does not follow the slope of a smooth f, where its
// bound is finite: its leading term, proportional to f^(p-1)(b) -
// f^(p-1)(a), vanishes, and it falls faster; or it has not settled.
function slopeWords(rule, bound, last) {
  if (bound.ends_equal) {
    return "The " + rule.label + " rule's error falls faster than n" + render.superscript(-rule.power) + " here: that " +
      "term is proportional to " + derivative(rule.power - 1) + "(b) \u2212 " + derivative(rule.power - 1) +
      "(a), and " + derivative(rule.power - 1) + " is " + minus(bound.end_value) + " at both ends, so it vanishes.";
  }
  return "The " + rule.label + " rule's error has not settled to that slope by n = " + last + ".";
}

// The bounds in words, under the convergence picture; with the split,
// why a rule's error does not follow its slope.
function boundsNote(bounds, split) {
  if (!bounds) {
    return "";
  }
  const finite = RULES.filter((rule) => bounds[rule.key] && !bounds[rule.key].infinite);
  let text = finite.length === 0 ? "" : "The proven bounds of the truncation error, dotted lines with the box " +
    "above ticked: " +
    finite.map((rule) => rule.label + " " + FORMULA[rule.key] + " \u00d7 max|" + derivative(rule.power) + "|, " +
    maximumWords(rule, bounds[rule.key])).join("; ") + "; each maximum proven over [a, b] in ball arithmetic.";
  const terms = render.leadingTerms(split);
  for (const rule of finite.filter((r) => terms[r.key] && !terms[r.key].leading)) {
    text += " " + slopeWords(rule, bounds[rule.key], FACTS.maxN);
  }
  // The rules whose bounds are infinite for one reason, in one sentence.
  const infinite = RULES.filter((r) => bounds[r.key] && bounds[r.key].infinite);
  const reasons = [...new Set(infinite.map((rule) => bounds[rule.key].reason))];
  for (const reason of reasons) {
    const rules = infinite.filter((rule) => bounds[rule.key].reason === reason);
    text += " " + infiniteBound(rules, bounds[rules[0].key]);
  }
  if (infinite.length > 0) {
    text += " " + unboundedWords(bounds[infinite[0].key]);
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

export { BELOW, ROUNDED, BOUNDED, askedAt, askedRule, parseBounds, boundAt, upward, boundWords, boundCell, infiniteBound,
  unboundedWords, maximumWords, filledFormula, boundFormula, boundsNote, view };
