// The explorer's words that its first view does not need: n as typed in
// its box, read for the rule chosen, the slider's stops, each rule's
// formula beside the program's three (the page as built holds theirs), and
// the notes on a sample of the explorer's own rules. Pure functions, in
// the style of render.js, loaded with later.js.
import { FACTS } from "./facts.js";
import { escape, explorerRule, minus, roundingLevel, ruleName, superscript, tag } from "./render.js";
import { stepAt } from "./geometry.js";

const four = (v) => minus(String(Number(v.toPrecision(4))));
const withSign = (value) => (value > 0 ? "+" : "") + minus(value.toExponential(3));

// ---- n ----------------------------------------------------------------------

// The n a rule takes (render.explorerRule's step, fewest and most), in a
// phrase: "an even whole number from 2 to 8192".
function nWords({ step, fewest, most }) {
  const kind = step === 1 ? "a whole number" : step === 2 ? "an even whole number" : "a multiple of " + step;
  return kind + " from " + fewest + " to " + most;
}

// Why a rule takes only multiples of its step, or no fewer than its fewest.
const STEP_WHY = {
  midpoint: "the program's mid-point rule puts a rectangle of width 2h over each pair of sub-intervals.",
  simpson: "Simpson's 1/3 rule fits a parabola to each pair of sub-intervals.",
  "three-eighths": "Simpson's 3/8 rule fits a cubic to each three sub-intervals.",
  boole: "Boole's rule fits a quartic to each four sub-intervals.",
  "mixed-simpson": "the scheme fits a parabola to each pair of sub-intervals, and a cubic to the last three where n is odd.",
};

// n as typed, when the rule (render.explorerRule) takes it: { n }, or
// { short, why } in words. A Gauss-Legendre rule's n counts its panels.
function readN(typed, rule) {
  const text = typed.trim();
  const takes = nWords(rule);
  const counts = /Gauss/.test(rule.label) ? "panels" : "sub-intervals";
  if (text === "") {
    return { short: "Not usable: no n is given.", why: "Give " + takes + "." };
  }
  if (!/^\d+$/.test(text)) {
    return { short: "Not usable: " + text + " is not written as a whole number.",
      why: "n counts " + counts + ": " + takes + ", in digits alone." };
  }
  const n = Number(text);
  if (n < rule.fewest || n > rule.most) {
    return { short: "Not usable: n = " + text + " is outside " + rule.fewest + " to " + rule.most + ".",
      why: "This rule takes " + takes + (n < rule.fewest && STEP_WHY[rule.key] ? ": " + STEP_WHY[rule.key] : ".") };
  }
  if (n % rule.step !== 0) {
    return { short: "Not usable: n = " + text + (rule.step === 2 ? " is odd." : " is not a multiple of " + rule.step + "."),
      why: "n must be " + (rule.step === 2 ? "even" : "a multiple of " + rule.step) + ": " + STEP_WHY[rule.key] };
  }
  return { n };
}

// The slider's n for a rule: each n to 7, then four a doubling (8, 10, 12,
// 14, 16, 20, 24, 28, 32, ...), each raised to the rule's next n, so that
// each power of two the rule takes is a stop and a doubling takes about
// four steps of the arrow keys at any size.
function sliderNs({ step, fewest, most }) {
  const wanted = [1, 2, 3, 4, 5, 6, 7];
  for (let octave = 8; octave < FACTS.maxN; octave *= 2) {
    wanted.push(octave, octave * 1.25, octave * 1.5, octave * 1.75);
  }
  wanted.push(FACTS.maxN);
  const stops = wanted.map((n) => Math.min(most, Math.max(fewest, Math.ceil(n / step) * step)));
  return stops.filter((n, i) => i === 0 || n > stops[i - 1]);
}
const SLIDER_NS = sliderNs({ step: 2, fewest: 2, most: FACTS.maxN });

// The slider's position nearest n among stops (the lower of two as near).
function sliderPosition(n, stops = SLIDER_NS) {
  let best = 0;
  stops.forEach((stop, i) => {
    if (Math.abs(stop - n) < Math.abs(stops[best] - n)) {
      best = i;
    }
  });
  return best;
}

// ---- The orders of the explorer's own rules ----------------------------------

// The n a rule's orders are measured at: its fewest n, doubling, to its
// most, at most ORDER_ROWS of them.
// The mixed scheme is measured at odd n, 3, 5, 9, 17, ..., where its 3/8
// rule takes part.
const ORDER_ROWS = 12;
function orderNs({ key, fewest, most }) {
  const ns = [];
  const odd = key === "mixed-simpson";
  for (let n = odd ? 3 : fewest; n <= most && ns.length < ORDER_ROWS; n = odd ? 2 * n - 1 : 2 * n) {
    ns.push(n);
  }
  return ns;
}

// Where a box for the table goes, under the explorer's values.
const ORDERS_BOX = '<details id="rule-orders-box"><summary>This rule\'s order, n doubling</summary>' +
  '<div class="table-scroll" tabindex="0" role="region" aria-label="This rule\'s order, scrolls sideways">' +
  '<table id="rule-orders"></table></div></details>';

// The rule's true error at each n (the module's answers, web::sample_answer)
// and its observed order from the n before, the log of their ratio over the
// log of the n's, which tends to the rule's power of h for a smooth f. An error under 1e-13 of
// the integral is rounding's, and its order says nothing of the rule.
function ordersTable(described, ns, samples, exact) {
  const errors = samples.map((answer) => (answer && answer.double !== undefined ? exact - answer.double : NaN));
  const atRounding = (error) => Math.abs(error) <= 1e-13 * Math.abs(exact);
  const head = ["n", "evaluations", "true error", "order"].map((name) => tag("th", { scope: "col" }, name)).join("");
  const body = ns.map((n, i) => {
    const error = errors[i];
    // log of the errors' ratio over log of the n's: log2 where n doubles.
    const order = i > 0 ? Math.log(Math.abs(errors[i - 1]) / Math.abs(error)) / Math.log(n / ns[i - 1]) : NaN;
    const said = !Number.isFinite(error) ? (samples[i] && samples[i].refused) || "\u2014"
      : atRounding(error) ? "at rounding" : Number.isFinite(order) && !atRounding(errors[i - 1]) ? order.toFixed(2) : "\u2014";
    return tag("tr", {}, tag("th", { scope: "row" }, String(n)) + tag("td", {}, String(described.evaluations(n))) +
      tag("td", {}, Number.isFinite(error) ? withSign(error) : "\u2014") + tag("td", {}, escape(said)));
  }).join("");
  return tag("caption", {}, escape("The " + ruleName(described.rule) + " at n about doubling: its observed order tends to " +
    described.power + " for a smooth f, as its error falls as h" + superscript(described.power) + ".")) +
    tag("thead", {}, tag("tr", {}, head)) + tag("tbody", {}, body);
}

// ---- The words ---------------------------------------------------------------

// Each rule's formula by its number in the explorer's controls: the sums
// and the page's own rules; x\u1d62 = a + ih.
const FORMULAS = {
  1: "M = 2h [f(x\u2081) + f(x\u2083) + \u2026 + f(x\u2099\u208b\u2081)], h = (b \u2212 a)/n: n/2 rectangles of width 2h, each as " +
    "high as f at its centre: the program's convention, the textbook's mid-point rule with n/2 panels.",
  2: "T = h/2 [f(x\u2080) + 2f(x\u2081) + \u2026 + 2f(x\u2099\u208b\u2081) + f(x\u2099)], h = (b \u2212 a)/n: n trapezoids under " +
    "the chords.",
  3: "S = h/3 [f(x\u2080) + 4f(x\u2081) + 2f(x\u2082) + \u2026 + 4f(x\u2099\u208b\u2081) + f(x\u2099)], h = (b \u2212 a)/n: n/2 " +
    "parabolas, each through three points.",
  5: "h \u03a3 f(x\u1d62), i = 0 to n \u2212 1: f at each left end.",
  6: "h \u03a3 f(x\u1d62), i = 1 to n: f at each right end.",
  7: "h \u03a3 min(f(x\u1d62), f(x\u1d62\u208a\u2081)): the lower end, f's least where f is monotone on the panel.",
  8: "h \u03a3 max(f(x\u1d62), f(x\u1d62\u208a\u2081)): the higher end, f's greatest where f is monotone on the panel.",
  9: "M = h [f(x\u2080 + h/2) + f(x\u2081 + h/2) + \u2026 + f(x\u2099\u208b\u2081 + h/2)], h = (b \u2212 a)/n: n " +
    "rectangles, each as high as f at its centre. For a smooth f with f\u2032(b) \u2260 f\u2032(a), its error " +
    "tends to \u2212\u00bd the trapezoid's at the same n as n grows.",
  10: "S = 3h/8 [f(x\u2080) + 3f(x\u2081) + 3f(x\u2082) + 2f(x\u2083) + \u2026 + 3f(x\u2099\u208b\u2081) + f(x\u2099)], " +
    "n a multiple of 3: n/3 cubics, each through four points. Exact for cubics; error O(h\u2074).",
  11: "B = 2h/45 [7f(x\u2080) + 32f(x\u2081) + 12f(x\u2082) + 32f(x\u2083) + 14f(x\u2084) + \u2026 + 7f(x\u2099)], " +
    "n a multiple of 4: n/4 quartics, each through five points. Exact for quintics; error O(h\u2076).",
  12: "Simpson's 1/3 rule on each pair of sub-intervals and, where n is odd, the 3/8 rule on the last three: " +
    "the textbook's way to take an odd number of segments. Exact for cubics; error O(h\u2074).",
};
const POWERS = ["\u00b2", "\u2074", "\u2076", "\u2078", "\u00b9\u2070"];
for (let m = 1; m <= 5; m++) {
  FORMULAS[20 + m] = "G = (H/2) \u03a3 w\u2c7c f(c\u1d62 + (H/2) t\u2c7c), H = (b \u2212 a)/n: in each of the n " +
    "panels, centre c\u1d62, f at the " + m + " root" + (m > 1 ? "s" : "") + " t\u2c7c of the Legendre polynomial P" +
    String.fromCharCode(0x2080 + m) + " on [\u22121, 1], with weight" + (m > 1 ? "s" : "") + " w\u2c7c. Exact for " +
    "polynomials of degree " + (2 * m - 1) + " = 2m \u2212 1; error O(H" + POWERS[m - 1] + ").";
}

// The mid-point rule's true error beside the trapezoid's at the same n.
// The ratio tends to -1/2 as n grows where the rules' leading terms, both
// proportional to f'(b) - f'(a), do not vanish; at a small n, for a kink,
// or where f'(b) = f'(a), it need not be near it. "" where either is not
// known, or is within the doubles' rounding (roundingLevel, of the
// integral and scale), whose ratio says nothing of the rules.
function beside(error, trapezoidError, n, exact, scale) {
  const atRounding = (e) => Math.abs(e) <= roundingLevel(exact, scale);
  if (!Number.isFinite(error) || !Number.isFinite(trapezoidError) || trapezoidError === 0 || atRounding(error) ||
    atRounding(trapezoidError)) {
    return "";
  }
  return "The trapezoidal rule's true error at n = " + n + " is " + withSign(trapezoidError) + ": this rule's is " +
    minus((error / trapezoidError).toFixed(3)) + " times it. As n grows the ratio tends to \u2212\u00bd for a " +
    "smooth f with f\u2032(b) \u2260 f\u2032(a): the mid-point rule's leading error term is \u2212\u00bd the " +
    "trapezoid's.";
}

// What a Riemann sum's sample says of it (rule 5 to 8 at n; sums, the
// module's answers for it, with where f is proven monotone, or no
// monotone where nothing is proven): that left and right bracket the
// integral, and for the lower and upper sums, on how many panels they are
// that.
function sumWords(rule, n, sums, label) {
  const { whole, panels } = sums.monotone || {};
  const words = [];
  if (whole > 0) {
    const rising = (whole & 1) !== 0;
    const [low, high] = rising ? ["left", "right"] : ["right", "left"];
    const left = sums.left.double;
    const right = sums.right.double;
    words.push("f is proven " + (rising ? "non-decreasing" : "non-increasing") + " on [a, b], so each panel's " +
      "rectangle from its " + (rising ? "left" : "right") + " end lies under f and from its other end over it: the " +
      low + " sum is at most the integral and the " + high + " sum at least it. They bracket it: " +
      minus(String(Math.min(left, right))) + " \u2264 integral \u2264 " + minus(String(Math.max(left, right))) +
      " (in exact arithmetic; the " +
      "doubles add their rounding).");
  }
  if (rule >= 7) {
    const extreme = rule === 7 ? "least" : "greatest";
    words.push(sums.monotone === undefined
      ? "Each rectangle is as high as the " + (rule === 7 ? "smaller" : "larger") + " of f at its panel's ends, which " +
        "is f's " + extreme + " value there only where f is monotone on the panel; that is not checked for this f " +
        "here, and where f turns inside a panel, this end-point sum is not the " + label + "."
      : panels === n ? "f is proven monotone on each of the " + n + " panels, so each rectangle is as high as f's " +
        extreme + " value on its panel: this is the " + label + " exactly."
        : "f is proven monotone on " + panels + " of the " + n + " panels, where each rectangle is as high as f's " +
          extreme + " value; on the other " + (n - panels) + " f may turn, and there the rectangle is as high as f " +
          "at the panel's " + (rule === 7 ? "lower" : "higher") + " end only: this is the end-point sum, which may " +
          "lie " + (rule === 7 ? "above" : "below") + " the " + label + ".");
  }
  return words.join(" ");
}

// Which rule of the mixed scheme took which sub-intervals of [a, b] (the
// curve's ends): "" for another rule.
function schemeWords(rule, n, { a, b }) {
  if (explorerRule(rule).key !== "mixed-simpson") {
    return "";
  }
  const at = (i) => four(stepAt(a, b, i, n));
  return n % 2 === 0 ? "n is even: Simpson's 1/3 rule took all " + n + " sub-intervals, in pairs."
    : n === 3 ? "n = 3: the 3/8 rule took all three sub-intervals."
      : "Simpson's 1/3 rule took sub-intervals 1 to " + (n - 3) + ", in pairs, over [" + at(0) + ", " + at(n - 3) +
        "]; the 3/8 rule took the last three, " + (n - 2) + " to " + n + ", over [" + at(n - 3) + ", " + at(n) + "].";
}

// A Gauss-Legendre rule's nodes and weights on [-1, 1], as the module has
// them, in four digits: "" for another rule.
function gaussWords(gauss) {
  if (!gauss || !gauss.nodes) {
    return "";
  }
  const m = gauss.nodes.length;
  const exact = (gauss.exactness || []).slice(0, 2 * m).every((error) => Math.abs(error) <= 1e-15);
  const missed = gauss.exactness ? gauss.exactness[2 * m] : NaN;
  return "Its nodes on [\u22121, 1]: t = " + gauss.nodes.map(four).join(", ") + "; weights w = " +
    gauss.weights.map(four).join(", ") + ", which add up to 2, the length of [\u22121, 1]. Each rectangle is " +
    "H/2 \u00d7 its weight wide and as high as f at its node." + (Number.isFinite(missed) ? " On [\u22121, 1] in one " +
      "panel its error on x\u2070, x\u00b9, \u2026, x" + superscript(2 * m - 1) + " is " + (exact ? "0, to rounding" :
      "not 0") + "; on x" + superscript(2 * m) + " it is " + withSign(missed) + ": its degree of exactness is " +
      (2 * m - 1) + "." : "");
}

export { FORMULAS, ORDERS_BOX, orderNs, ordersTable, sumWords, beside, schemeWords, gaussWords, readN, nWords, SLIDER_NS, sliderNs, sliderPosition };
