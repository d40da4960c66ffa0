// Adaptive Simpson in the explorer: the tolerance the student asks for, the
// run itself (in the program's module for its polynomial, a few
// milliseconds at most; in the worker for a typed f), and the pieces it
// accepted drawn over f, so that the class sees where f needed its points.
// It is drawn again whenever the explorer is: a new f, or the view of a link.
// It comes with later.js, after the first view: app.js starts it and hands
// it what it asks of the page (startAdaptive), so that it holds no state of
// the page's but its own run.
import { ask as askModule } from "../builders/answers.js";
import { FACTS } from "../builders/facts.js";
import * as render from "../builders/render.js";

const byId = (id) => document.getElementById(id);
const form = byId("adaptive");
const input = byId("tolerance");
const help = byId("tolerance-help");
const HINT = help.textContent;
const svg = byId("adaptive-geometry");
const note = byId("adaptive-note");
const outputs = ["value", "error", "evaluations", "pieces"].map((name) => byId("adaptive-" + name));
const [valueOut, errorOut, evaluationsOut, piecesOut] = outputs;
const FINEST = FACTS.adaptiveFinestTolerance;
const COARSEST = FACTS.adaptiveCoarsestTolerance;
let asked = null; // the run asked for or shown: { view, tolerance }
// What app.js hands over: { arrived, currentView, ask, stoppedHere, alongExplorer }.
let page = null;
const arrived = (name) => page.arrived(name);
const currentView = () => page.currentView();
const isAsked = (tolerance) => asked !== null && asked.view === currentView() && asked.tolerance === tolerance;

// The tolerance typed, or why it cannot be used.
function readTolerance(text) {
  const trimmed = text.trim();
  const value = Number(trimmed);
  if (trimmed === "" || !/^[0-9.eE+-]+$/.test(trimmed) || !Number.isFinite(value)) {
    return { why: "The tolerance must be a number, such as 1e-8." };
  }
  if (!(value >= FINEST && value <= COARSEST)) {
    return { why: "The tolerance must be from " + FINEST + " to " + COARSEST + ": below " + FINEST + " the rounding of f's values is larger than each piece's share." };
  }
  return { tolerance: value };
}

const withSign = (value) => (value > 0 ? "+" : "") + value.toExponential(3).replace(/-/g, "\u2212");

function clearValues() {
  for (const output of outputs) {
    output.textContent = "\u2014";
  }
  valueOut.removeAttribute("data-value");
}

function drawF(pieces) {
  const curve = currentView().curve;
  svg.innerHTML = arrived("geometry").adaptiveSvg({ a: curve.a, b: curve.b, ys: curve.ys, pieces });
}

// One run, the module's answer (web/entry/adaptive_trace.hpp), shown if
// it is still the one asked for.
export function showAdaptive({ tolerance, run }) {
  if (!isAsked(tolerance)) {
    return;
  }
  if (run.refused !== undefined) {
    clearValues();
    drawF(null);
    note.textContent = "Adaptive Simpson cannot run here: " + run.refused;
    return;
  }
  const listed = run.listed.length === run.pieces;
  drawF(listed ? run.listed : null);
  svg.dataset.shown = String(tolerance);
  valueOut.textContent = String(run.value);
  valueOut.dataset.value = String(run.value);
  const error = currentView().problem ? currentView().problem.exact - run.value : NaN;
  errorOut.textContent = Number.isFinite(error) ? withSign(error) : "\u2014";
  evaluationsOut.textContent = String(run.evaluations);
  piecesOut.textContent = String(run.pieces);
  const widths = run.listed.map(([l, r]) => r - l);
  const digits = (width) => width.toPrecision(2).replace(/-/g, "\u2212");
  const spread = listed && run.pieces > 1 ? " Its narrowest piece is " + digits(Math.min(...widths)) +
    " wide, its widest " + digits(Math.max(...widths)) + "." : "";
  const why = {
    tolerance: "It met its estimate of the tolerance " + tolerance.toExponential() + " with " + run.pieces + (run.pieces === 1 ? " piece." : " pieces.") + spread,
    depth: "It stopped short of the tolerance: a piece halved " + 100 + " times still missed its share, so the value " +
      "is not made to meet it." + spread,
    evaluations: "It stopped short of the tolerance at its cap of " + arrived("fair").ADAPTIVE_ONE_RUN_EVALUATIONS +
      " values of f: the pieces still waiting were taken whole, so the value is not made to meet it.",
  }[run.stop];
  // Past the tolerance met: rounding, where the doubles cannot do better;
  // else the estimate, Simpson's value on a piece against its halves',
  // which can agree by chance, as for sin(50x) sampled at a few points.
  const curve = currentView().curve;
  const rounding = render.roundingLevel(currentView().problem ? currentView().problem.exact : NaN,
    curve ? render.curveScale(curve) : NaN);
  const beyond = run.stop === "tolerance" && Math.abs(error) > tolerance;
  const fooled = !beyond ? ""
    : " Yet its true error, " + withSign(error) + ", is more than the tolerance: " + (Math.abs(error) <= rounding
      ? "that is within the doubles' rounding for this f, near " + rounding.toExponential(0).replace(/-/g, "\u2212") +
        " (" + render.ROUNDING_WORDS + "), which no tolerance below it can beat."
      : "the estimate, from Simpson's value on each piece against that on its halves, is not a bound, and the two " +
        "can agree where f varies faster than their few points show.");
  note.textContent = why + fooled + (listed ? "" : " Its " + run.pieces + " pieces are too many to draw one by one: f alone is drawn.");
}

export function adapt() {
  const read = readTolerance(input.value);
  if (read.tolerance === undefined) {
    input.setAttribute("aria-invalid", "true");
    help.textContent = read.why;
    help.classList.add("invalid");
    asked = null;
    clearValues();
    note.textContent = "";
    if (arrived("geometry") !== null && currentView().curve) {
      drawF(null);
    }
    return;
  }
  input.removeAttribute("aria-invalid");
  help.textContent = HINT;
  help.classList.remove("invalid");
  if (arrived("geometry") === null || !currentView().curve || isAsked(read.tolerance)) {
    return; // drawn once they arrive, or drawn already
  }
  if (currentView().typed) {
    clearValues();
    drawF(null);
    if (page.stoppedHere(currentView(), { adaptive: { tolerance: read.tolerance } })) {
      note.textContent = "Not computed: " + currentView().stopped + ".";
      return;
    }
    asked = { view: currentView(), tolerance: read.tolerance };
    note.textContent = "Computing\u2026";
    page.ask({ id: currentView().id, adaptive: { tolerance: read.tolerance }, text: currentView().text });
    return;
  }
  if (arrived("module") === null) {
    return; // run once the module has loaded
  }
  asked = { view: currentView(), tolerance: read.tolerance };
  const run = askModule(arrived("module"), "adaptive_simpson", read.tolerance, arrived("fair").ADAPTIVE_ONE_RUN_EVALUATIONS);
  showAdaptive({ tolerance: read.tolerance, run });
}

// Drawn whenever the explorer is (after a new f, a link, the module), in
// a task of its own: the two pictures together were one long task. Started
// by app.js after the page is shown, once the fair comparison's rules
// (fair.js), whose cap and reading it takes, have arrived.
export function startAdaptive(handed) {
  page = handed;
  page.alongExplorer(() => setTimeout(adapt));
  form.addEventListener("submit", (event) => event.preventDefault());
  input.addEventListener("input", adapt);
  adapt();
}
