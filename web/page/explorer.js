// The rule explorer: one composite rule at any even n from 2 to 8192,
// typed in the box or moved to on the slider beside it. It draws f with the
// rule's rectangles, trapezoids or parabolas (geometry.js), gives its value
// and errors from the program's module (or the worker's, for a typed f)
// with its proven error bound, and lists its sum node by node. Beside the
// program's rules, the left, right, lower and upper sums, with their order.
// It starts after the page is shown, once its drawing has arrived
// (startExplorer, called by app.js); what is drawn with it registers to be
// (alongExplorer).
import { ask as askModule } from "../builders/answers.js";
import * as render from "../builders/render.js";
import { arrived } from "./arrived.js";
import { byId, PROGRAM_TEXT } from "./dom.js";
import { chosenRule, link } from "./link.js";
import { highlight } from "./results.js";
import { fail } from "./status.js";
import { changeView, currentView, explorerShown, programView, setExplorerShown } from "./view_state.js";
import { ask, stoppedHere } from "./worker_client.js";

const form = byId("explorer");
const nInput = byId("n");
const slider = byId("n-slider");
const nHelp = byId("n-help");
const geometrySvg = byId("geometry");
const valueOut = byId("rule-value");
const errorOut = byId("rule-error");
const trueErrorOut = byId("rule-true-error");
const estimateOut = byId("rule-estimate");
const geometryNote = byId("geometry-note");
const nodes = byId("nodes");
const nodeTable = byId("node-table");
const nodesNote = byId("nodes-note");
const NODES_HINT = nodesNote.textContent;

// f, for drawing only: every number shown comes from the module.
const polynomial = (x) => 0.2 + 25 * x - 200 * x ** 2 + 675 * x ** 3 - 900 * x ** 4 + 400 * x ** 5;
const programCurve = () => ({ a: render.PROGRAM.a, b: render.PROGRAM.b, ys: Array.from({ length: arrived("geometry").CURVE_POINTS + 1 },
  (_, i) => polynomial((render.PROGRAM.b * i) / arrived("geometry").CURVE_POINTS)) });

function clearValues() {
  sumNote.textContent = "";
  for (const output of [valueOut, errorOut, trueErrorOut, estimateOut, boundOut, orderOut, boundFormulaOut]) {
    output.textContent = "\u2014";
  }
  valueOut.removeAttribute("data-value");
  valueOut.removeAttribute("data-n");
}

// n as typed, read for the rule chosen (explorer_words.js).
const readN = () => arrived("explorerWords").readN(nInput.value, render.explorerRule(chosenRule()));
const readChosenN = () => readN().n;
// The n the chosen rule takes, in a sentence for the box's help.
const nHint = () => {
  const words = arrived("explorerWords").nWords(render.explorerRule(chosenRule()));
  return words[0].toUpperCase() + words.slice(1) + (render.isGauss(chosenRule()) ? ": the panels." : ".");
};

// An error with its sign, to four significant digits.
const withSign = (value) => (value > 0 ? "+" : "") + value.toExponential(3).replace(/-/g, "\u2212");

// ---- The proven bound, and the Riemann sums' own lines ----------------------

const boundOut = byId("rule-bound");
const boundFormulaOut = byId("bound-formula");
const orderOut = byId("rule-order");
const sumNote = byId("sum-note");

// The rows and notes of the program's rules, or of the sums.
function showRows(rule) {
  for (const element of document.querySelectorAll("[data-for-rules]")) {
    element.hidden = (element.dataset.forRules === "sums") !== render.isSum(rule);
  }
}

// A rule's bound beside its true error; where the bound is infinite, why.
function showBound(rule, n, trueError) {
  const described = render.explorerRule(rule);
  const words = arrived("bounds");
  const bounds = words && words.parseBounds(currentView().boundAnswers);
  const bound = bounds ? words.boundAt(bounds, described, n) : NaN;
  boundOut.textContent = bounds === null ? "\u2026" : Number.isNaN(bound) ? "\u2014" : words.boundWords(bound, trueError);
  const { a, b } = currentView().curve;
  boundFormulaOut.textContent = bounds === null || !(bound < Infinity) ? ""
    : words.boundFormula(described, bounds[described.key], n, Math.abs(b - a));
  sumNote.textContent = bound === Infinity ? words.infiniteBound([described], bounds[described.key]) + " " +
    words.unboundedWords(bounds[described.key]) : bound > 0 && bound < Math.abs(trueError) ? words.BELOW
    : bound === 0 && Number.isFinite(trueError) && trueError !== 0 ? words.ROUNDED : "";
}

// A sum's observed order from n/2 to n, and what can be said of it: where
// f is proven monotone, that left and right bracket the integral; for the
// lower and upper sums, on how many panels they are that. sums: { half,
// left, right } (the module's answers, web::sample_answer) and monotone
// ({ whole, panels }, or absent where nothing is proven, as for the
// program's polynomial, whose module has no ball arithmetic).
// The integral the errors are measured against: NaN where there is none.
const exactShown = () => (currentView().problem ? currentView().problem.exact : NaN);

function showSum(rule, n, trueError, sums) {
  const described = render.explorerRule(rule);
  const exact = exactShown();
  const halfError = exact - sums.half.double;
  const order = Math.log2(Math.abs(halfError) / Math.abs(trueError));
  orderOut.textContent = Number.isFinite(order) ? order.toFixed(2) + " (1: the error halves as n doubles)" : "\u2014";
  sumNote.textContent = arrived("explorerWords").sumWords(rule, n, sums, described.label);
}

// The picture for rule at n (null: f alone), from f at the nodes (null
// past the panels drawn one by one).
function drawGeometry(rule, n, nodeValues, trace, gauss) {
  const curve = currentView().curve;
  geometrySvg.innerHTML = arrived("geometry").geometrySvg({ a: curve.a, b: curve.b, ys: curve.ys, rule, n, nodes: nodeValues,
    trace, gauss });
  geometrySvg.dataset.shown = n === null ? "" : rule + ":" + n;
}

// Past the panels drawn one by one: why, in numbers.
function unionNote(rule, n, error) {
  const geometry = arrived("geometry");
  const curve = currentView().curve;
  const described = render.explorerRule(rule);
  const scale = geometry.ticks(curve.ys);
  const unit = ((curve.b - curve.a) / geometry.WIDTH) * (scale.high / 200 - scale.low / 200);
  // Gauss-Legendre's rectangles, m a panel, are drawn from the nodes listed.
  const shapes = described.panels(n) * described.points;
  const most = render.isGauss(rule) ? Math.floor(geometry.TRACED_MAX_N / described.points) : geometry.MAX_DRAWN_PANELS;
  const width = Number((geometry.WIDTH / shapes).toPrecision(2));
  return "The " + shapes + " " + (render.isGauss(rule) ? "rectangles" : described.shapes) + " would be " + width +
    " units wide, thinner than their outline: drawn as the region they fill (one by one up to " + most + " panels)." +
    (Number.isFinite(error) ? " Their error, " + withSign(error) + ", " + (Math.abs(error) < unit
      ? "is under a square unit here: too small to see."
      : "covers about " + Number((Math.abs(error) / unit).toPrecision(2)) + " square units here.") : "");
}

let lastSample = null; // the sample last shown, with the view it is of

// The rule at n, the module's answer ({ value, error, double }, { value,
// double, unmeasured } where no error can be measured, each with limits
// where f was taken as its limit, or { refused }, web::sample_answer; null before the module has loaded), with
// f at the nodes for its shapes (null past the drawn panels) and the nodes
// it took ([x, f(x)] each, none past geometry.TRACED_MAX_N). A sample for
// another rule or n than the one chosen now is not shown.
export function showSample({ rule, n, answer, nodes: nodeValues, trace, sums, gauss, trapezoid }) {
  if (rule !== chosenRule() || n !== readChosenN()) {
    return;
  }
  lastSample = { rule, n, answer, nodes: nodeValues, trace, sums, gauss, trapezoid, view: currentView() };
  const refused = answer !== null && answer.refused !== undefined;
  drawGeometry(rule, refused ? null : n, refused ? null : nodeValues, trace, gauss);
  geometrySvg.dataset.shown = rule + ":" + n; // shown, if only to say why not
  setExplorerShown({ rule, n, answer, trace: refused ? [] : trace, gauss });
  drawNodes();
  showNumbers(lastSample);
}

// When a typed f's bounds come after its sample: its numbers again, with
// the bound, and not its picture.
export function showSampleBound() {
  const sample = lastSample;
  if (sample && sample.view === currentView() && sample.rule === chosenRule() && sample.n === readChosenN()) {
    showNumbers(sample);
  }
}

// Whether a Gauss-Legendre rule's rectangles are drawn one by one: its
// nodes listed (geometry.gaussSvg).
const gaussListed = (rule, n, trace, gauss) => render.isGauss(rule) && Boolean(gauss) && Boolean(trace) &&
  trace.length === render.explorerRule(rule).points * n;

// The sample's value, its errors, and its bound or what its sum brackets.
function showNumbers({ rule, n, answer, nodes: nodeValues, sums, trace, gauss, trapezoid }) {
  if (answer === null) {
    clearValues();
    geometryNote.textContent = "";
    return;
  }
  if (answer.refused !== undefined) {
    clearValues();
    geometryNote.textContent = "The " + render.ruleName(rule) + " cannot run here: " + answer.refused;
    return;
  }
  const { value, error, double, unmeasured, limits } = answer;
  const words = arrived("explorerWords");
  const trueError = exactShown() - double;
  valueOut.textContent = value;
  valueOut.dataset.value = String(double);
  valueOut.dataset.n = String(n);
  // An error against an integral beyond the doubles would read "inf".
  errorOut.textContent = error !== undefined && /^\d/.test(error) ? error : "\u2014";
  trueErrorOut.textContent = Number.isFinite(trueError) ? withSign(trueError) : "\u2014";
  estimateOut.textContent = !Number.isFinite(trueError) ? "\u2014" : trueError > 0 ? "under-estimates"
    : trueError < 0 ? "over-estimates" : "is exact";
  const { curve } = currentView();
  const trapezoidError = trapezoid ? exactShown() - trapezoid.double : NaN;
  geometryNote.textContent = [unmeasured !== undefined ? "Its error is not computed: " + unmeasured
    : nodeValues || gaussListed(rule, n, trace, gauss) ? "" : unionNote(rule, n, trueError), words.gaussWords(gauss),
  words.schemeWords(rule, n, curve), words.beside(trueError, trapezoidError, n, exactShown(), curve ? render.curveScale(curve) : NaN),
  limits ?? ""].filter((part) => part !== "").join(" ");
  if (render.isSum(rule)) {
    showSum(rule, n, trueError, sums || {});
  } else {
    showBound(rule, n, trueError);
  }
}

// f at every node a + i h, for the shapes drawn one by one (for the
// textbook's mid-point rule at every half-step, its centres among them);
// null past them, and for Gauss-Legendre, drawn from the nodes it took.
const drawnNodes = (rule, n, f) => {
  const steps = arrived("geometry").drawnSteps(rule, n);
  return steps === null ? null
    : Array.from({ length: steps + 1 }, (_, i) => f(arrived("geometry").stepAt(currentView().curve.a, currentView().curve.b, i, steps)));
};

function showFormula(rule) {
  for (const formula of document.querySelectorAll(".rule-formula")) {
    formula.classList.toggle("chosen", Number(formula.dataset.rule) === rule);
  }
}

function drawExplorer() {
  const rule = chosenRule();
  showFormula(rule);
  showRows(rule);
  highlight(rule);
  // The rule's orders follow the rule, whatever n is typed.
  askOrders(rule);
  const read = readN();
  nInput.min = String(render.explorerRule(rule).fewest);
  nInput.step = String(render.explorerRule(rule).step);
  // Printed, the controls are not: this line says what they chose.
  byId("explorer-printed").textContent = "The " + render.ruleName(rule) + ", " +
    (read.n === undefined ? read.short : "n = " + read.n + ".");
  if (read.n === undefined) {
    // Refused: the picture keeps f alone, and says why.
    nInput.setAttribute("aria-invalid", "true");
    nHelp.textContent = read.short;
    nHelp.classList.add("invalid");
    if (arrived("geometry") !== null) {
      drawGeometry(rule, null, null);
    }
    geometryNote.textContent = read.why;
    setExplorerShown(null);
    drawNodes();
    clearValues();
    return;
  }
  const n = read.n;
  nInput.removeAttribute("aria-invalid");
  nHelp.textContent = nHint();
  nHelp.classList.remove("invalid");
  placeSlider(n);
  if (arrived("geometry") === null) {
    return; // drawn once it arrives
  }
  // Gauss-Legendre's nodes are computed in balls, by the worker's module:
  // for the program's integral too, as a typed f of its own.
  if (currentView().typed || render.isGauss(rule)) {
    clearValues();
    if (stoppedHere(currentView(), { sample: { rule, n } })) {
      drawGeometry(rule, null, null);
      geometrySvg.dataset.shown = rule + ":" + n;
      setExplorerShown(null);
      drawNodes();
      geometryNote.textContent = "Not computed: " + currentView().stopped + ".";
      return;
    }
    ask({ id: currentView().id, sample: { rule, n }, text: currentView().typed ? currentView().text : PROGRAM_TEXT });
    return;
  }
  // Until the module has loaded, the shapes alone, from the polynomial.
  const module = arrived("module");
  const answer = (name, k, at) => (module === null ? null : askModule(module, name, k, at));
  if (render.isSum(rule)) {
    const kind = render.explorerRule(rule).kind;
    showSample({ rule, n, answer: answer("riemann_sample", kind, n), nodes: drawnNodes(rule, n, polynomial), trace: [],
      sums: { half: answer("riemann_sample", kind, n / 2), left: answer("riemann_sample", 1, n),
        right: answer("riemann_sample", 2, n) } });
    return;
  }
  const trace = module === null ? [] : answer("rule_nodes", rule, n).nodes ?? [];
  const trapezoid = render.explorerRule(rule).key === "panel-midpoint" ? answer("rule_sample", 2, n) : undefined;
  showSample({ rule, n, answer: answer("rule_sample", rule, n), nodes: drawnNodes(rule, n, polynomial), trace, trapezoid });
}

// The node-by-node table of the rule shown, while it is open.
function drawNodes() {
  if (!nodes.open || arrived("geometry") === null) {
    return;
  }
  const shown = explorerShown();
  const geometry = arrived("geometry");
  const listed = shown !== null && shown.trace.length > 0;
  nodeTable.innerHTML = listed ? geometry.nodeTable(shown.rule, currentView().curve.a, currentView().curve.b, shown.n,
    shown.trace, shown.gauss).html : "";
  nodeTable.closest(".table-scroll").hidden = !listed;
  byId("save-nodes").disabled = !listed;
  nodesNote.textContent = listed || shown === null ? NODES_HINT : render.isSum(shown.rule)
    ? "The node-by-node table is of the program's three rules; a sum's values of f are its rectangles' heights above."
    : shown.answer && shown.answer.refused !== undefined ? "No node-by-node table: the rule has no value at this n."
    : "At n = " + shown.n + " the table would have " + render.explorerRule(shown.rule).evaluations(shown.n) +
      " lines: it is listed for n up to " + Math.floor(geometry.TRACED_MAX_N / render.explorerRule(shown.rule).points) + ".";
}

// ---- The orders of the explorer's own rules ---------------------------------

// The chosen rule's errors at n doubling, with their observed orders: asked
// once for a rule and a view, of the program's module or, for a typed f and
// Gauss-Legendre, the worker's.
let ordersFor = null;
function askOrders(rule) {
  const described = render.explorerRule(rule);
  const shown = byId("rule-orders-box");
  shown.hidden = !render.PAGE_RULES.includes(described);
  if (shown.hidden || (ordersFor && ordersFor.view === currentView() && ordersFor.rule === rule)) {
    return;
  }
  ordersFor = { view: currentView(), rule };
  byId("rule-orders").innerHTML = "";
  const ns = arrived("explorerWords").orderNs(described);
  if (currentView().typed || render.isGauss(rule)) {
    ask({ id: currentView().id, orders: { rule, ns }, text: currentView().typed ? currentView().text : PROGRAM_TEXT });
  } else if (arrived("module") !== null) {
    showOrders({ rule, ns, samples: ns.map((n) => askModule(arrived("module"), "rule_sample", rule, n)) });
  } else {
    ordersFor = null; // asked again once the module has come
  }
}

// The answers for a rule's orders, shown while it is the rule chosen.
export function showOrders({ rule, ns, samples }) {
  if (rule === chosenRule()) {
    byId("rule-orders").innerHTML = arrived("explorerWords").ordersTable(render.explorerRule(rule), ns, samples, exactShown());
  }
}

// ---- The slider ----------------------------------------------------------

// The slider stands at the n typed, or at the stop nearest it, and says
// the n shown.
const sliderStops = () => arrived("explorerWords").sliderNs(render.explorerRule(chosenRule()));
function placeSlider(n) {
  const stops = sliderStops();
  slider.max = String(stops.length - 1);
  slider.value = String(arrived("explorerWords").sliderPosition(n, stops));
  slider.setAttribute("aria-valuetext", "n = " + n);
}

// ---- Its start ---------------------------------------------------------

// Not drawn until it starts, after the page is shown, once its drawing
// has come (later.js); then each time with what is drawn beside it
// (alongExplorer).
let started = false;
const alongside = [];

export function explore() {
  if (!started) {
    return;
  }
  drawExplorer();
  alongside.forEach((draw) => draw());
}

// Draws draw whenever the explorer is drawn, after it.
export function alongExplorer(draw) {
  alongside.push(draw);
}

// The explorer's controls come alive and it is drawn: called by app.js once
// later.js has brought its drawing and the bounds' words.
export function startExplorer() {
  byId("sum-note").insertAdjacentHTML("afterend", arrived("explorerWords").ORDERS_BOX);
  const formulas = Object.entries(arrived("explorerWords").FORMULAS);
  for (const [rule, text] of formulas) {
    const formula = document.createElement("p");
    formula.className = "rule-formula";
    formula.dataset.rule = String(rule);
    formula.textContent = text;
    document.querySelector(".rule-formulas").appendChild(formula);
  }
  // Moved, it sets the box, and the explorer is drawn once a frame, however
  // fast the keys repeat.
  let frame = 0;
  slider.addEventListener("input", () => {
    nInput.value = String(sliderStops()[Number(slider.value)]);
    slider.setAttribute("aria-valuetext", "n = " + nInput.value);
    if (frame === 0) {
      frame = requestAnimationFrame(() => {
        frame = 0;
        explore();
      });
    }
  });

  form.addEventListener("submit", (event) => event.preventDefault());
  form.addEventListener("input", (event) => {
    if (event.target !== slider) {
      explore();
    }
  });
  // A rule chosen, or n settled on (the box left, the slider let go or
  // stepped): an entry in the history; steps of n within a second of the
  // last one replace it, so that the back button does not walk through
  // every step of a held key.
  let lastN = -Infinity;
  form.addEventListener("change", (event) => {
    const isN = event.target.name !== "rule";
    const now = performance.now();
    link(isN && now - lastN < 1000 ? "replace" : "push");
    lastN = isN ? now : -Infinity;
  });
  nodes.addEventListener("toggle", drawNodes);
  started = true;
  changeView(programView, { curve: programCurve() });
  explore();
}
