// The results and the figures: the file of the method chosen, the Romberg
// triangle beside its own file, the convergence picture with its tables
// and the errors taken apart, all drawn by render.js's builders from the
// view's files and errors; and what the page saves of them.
import { ask as askModule } from "../builders/answers.js";
import * as describe from "../builders/describe.js";
import * as render from "../builders/render.js";
import { arrived } from "./arrived.js";
import { byId, FILE_NAME, fileSection, PROGRAM_TEXT, VERSION } from "./dom.js";
import { explore, showSampleBound } from "./explorer.js";
import { askedAt } from "./fields.js";
import { chosenAxis, chosenRule, link } from "./link.js";
import { fail, failed, say } from "./status.js";
import { changeView, chooseMethod, chosenMethod, currentView, explorerShown, pending, programView, setView } from "./view_state.js";
import { BOUND_SECONDS } from "./worker_client.js";

const buttons = Array.from(document.querySelectorAll("#methods button"));
const romberg = byId("romberg");
const orders = byId("orders");
// The explorer's Riemann sums (rules 5 to 8) have no series of their own.
const ruleKey = (rule) => (render.isSum(rule) ? "sum" : render.explorerRule(rule).key);

// Shows the file of method, with the Romberg triangle beside its own file.
// A method that could not run shows why, in its file's place.
export function show(method) {
  chooseMethod(method);
  for (const button of buttons) {
    button.setAttribute("aria-pressed", String(Number(button.dataset.method) === method));
  }
  for (const other of [1, 2, 3, 4]) {
    fileSection(other).classList.toggle("chosen", other === method);
  }
  byId("romberg-section").classList.toggle("chosen", method === 4);
  const section = fileSection(method);
  const answer = currentView().files[method];
  const refused = answer.refused !== undefined;
  section.querySelector("pre").textContent = refused ? "" : answer.file;
  section.querySelector("pre").hidden = refused;
  section.querySelector("button.save").disabled = refused;
  let note = section.querySelector(".refusal");
  if (refused && note === null) {
    note = document.createElement("p");
    note.className = "refusal";
    section.appendChild(note);
  }
  if (note !== null) {
    note.hidden = !refused;
    note.textContent = refused ? FILE_NAME(method) + " was not written: " + answer.refused : "";
  }
}

// The convergence picture, its notes and tables, and the split, from the
// view's errors; for a typed f whose split is still being computed, the
// split picture is empty and says so. The explorer's rule is marked.
let drawnAxis = "n"; // as the page was built
// Whether the convergence picture was drawn before bounds.js arrived.
let boundsAwaited = false;

// The convergence picture, with the fair comparison's other rules (fair.js)
// against evaluations of f.
function drawConvergence() {
  const view = currentView();
  const fair = arrived("fair");
  const axis = chosenAxis();
  drawnAxis = axis;
  // Drawn before bounds.js arrives, it is drawn again then.
  boundsAwaited = arrived("bounds") === null;
  const overlay = fair && view.fair ? fair.overlay(view.fair, view.problem, axis) : null;
  const bounds = arrived("bounds") && arrived("bounds").view(view.boundAnswers);
  byId("convergence").innerHTML = render.convergenceSvg(view.errors, ruleKey(chosenRule()), view.problem, axis,
    view.split, bounds, overlay);
}

function drawFairTable() {
  const view = currentView();
  if (arrived("fair")) {
    byId("fair-table").innerHTML = arrived("fair").fairTable(view.errors, view.fair, view.problem,
      Number(byId("fair-target").value));
  }
}

// Romberg's stop in words, with where f'' has no finite bound once the
// bounds say so.
function drawRombergStop() {
  const view = currentView();
  const trapezoid = view.boundAnswers && view.boundAnswers.trapezoid;
  const unbounded = trapezoid && trapezoid.infinite ? trapezoid.near : undefined;
  byId("romberg-stop").textContent = !view.rombergStop ? ""
    : render.rombergStopNote(view.rombergStop, view.problem, render.curveScale(view.curve), unbounded,
      Boolean(trapezoid && trapezoid.ends_equal));
}

function drawOrders() {
  const view = currentView();
  drawRombergStop();
  const words = arrived("bounds");
  byId("guides-note").innerHTML = render.guidesNote(view.split) +
    (words ? " " + words.boundsNote(words.parseBounds(view.boundAnswers), view.split) : "");
  orders.innerHTML = render.orderTables(view.errors, ruleKey(chosenRule()), view.problem, view.split,
    words && words.view(view.boundAnswers));
}

function drawSplit() {
  const view = currentView();
  byId("split").innerHTML = render.splitSvg(view.split, ruleKey(chosenRule()), chosenAxis());
  byId("split-summary").innerHTML = view.split ? render.splitSummary(view.split)
    : "<li>Each error is being taken apart&hellip;</li>";
}

function drawErrorTable() {
  const view = currentView();
  byId("errors").innerHTML = render.errorTable(view.errors, view.problem, view.split);
}

const PIECES = [drawConvergence, drawFairTable, drawOrders, drawSplit, drawErrorTable, () => highlight(chosenRule())];

export function drawPictures() {
  PIECES.forEach((piece) => piece());
}

// A typed f's bounds, results, fair comparison and split arrive from the
// worker in turn, and each changes every picture and table: drawn whole,
// each was one task of up to 120 ms, in which the page could not answer. So they are drawn a piece a task, and what arrives meanwhile
// starts the pass again from its first piece, in one pass for all.
// shown() runs when a whole pass since it was asked for has drawn the view
// it was asked for, if that view is still the one shown.
let pass = null;
function drawInTurn(shown) {
  if (pass === null) {
    pass = { next: 0, shown: [] };
    setTimeout(drawNext);
  }
  pass.next = 0;
  pass.shown.push({ view: currentView(), shown });
}

// A piece that fails does not stop the pass, nor every pass after it.
function drawNext() {
  try {
    if (currentView().errors) {
      PIECES[pass.next]();
      pass.next++;
    } else {
      pass.next = PIECES.length; // nothing to draw until the results come
    }
  } finally {
    if (pass.next < PIECES.length) {
      setTimeout(drawNext);
    } else {
      const done = pass.shown;
      pass = null;
      done.filter((asked) => asked.view === currentView()).forEach((asked) => asked.shown());
    }
  }
}

function drawRomberg() {
  const files = currentView().files;
  romberg.innerHTML = files[4].refused !== undefined
    ? render.tag("tbody", {}, render.tag("tr", {}, render.tag("td", { class: "refused" },
      render.escape("not computed: " + files[4].refused))))
    : render.rombergTable(files[4].file);
}

function drawResults() {
  drawRomberg();
  drawPictures();
  show(chosenMethod());
}

// The view as the controls now say, for a function already computed:
// after the back button, or a link to what is shown.
export function drawView() {
  if (currentView().files !== null) {
    drawResults();
  }
  explore();
}

// A method's button also chooses its rule in the explorer.
function choose(method) {
  const view = currentView();
  if (!view.typed && arrived("module") !== null) {
    const answer = run(method);
    if (answer.refused !== undefined) {
      return;
    }
    if (method === 4) {
      romberg.innerHTML = render.rombergTable(answer.file);
    } else {
      changeView(programView, { errors: { ...programView.errors, [render.RULES[method - 1].key]: render.sweepErrorRows(answer) } });
      drawPictures();
    }
  }
  show(method);
  if (method <= 3 && chosenRule() !== method) {
    byId("explorer").elements.rule.value = String(method);
    explore();
  }
  link("push");
  const name = buttons[method - 1].textContent.replace(/^\d\. /, "");
  if (view.files[method].refused !== undefined) {
    say("The " + name + " could not run: " + view.files[method].refused);
  } else {
    say(FILE_NAME(method) + (view.typed ? ", as the " + name + " wrote it for your function."
      : ", just written by the " + name + "."));
  }
}

// Runs the program's method in its module; returns its answer, { file,
// doubles } or { refused } where the module could not write it.
export function run(method) {
  const answer = askModule(arrived("module"), "method_result", method);
  if (answer.refused !== undefined) {
    fail("Method " + method + " could not write " + FILE_NAME(method) + ": " + answer.refused);
  } else {
    changeView(programView, { files: { ...programView.files, [method]: answer } });
  }
  return answer;
}

// Marks the explorer's rule in the pictures and the tables of orders, its
// series drawn on top.
export function highlight(rule) {
  const key = ruleKey(rule);
  for (const series of document.querySelectorAll("#convergence .series, #split .series")) {
    series.classList.toggle("chosen", series.dataset.series === key);
    if (series.dataset.series === key) {
      series.parentNode.appendChild(series);
    }
  }
  for (const table of orders.querySelectorAll("table[data-series]")) {
    table.classList.toggle("chosen", table.dataset.series === key);
  }
}

export function enableMethods(enabled) {
  for (const button of buttons) {
    button.disabled = !enabled;
  }
  for (const button of document.querySelectorAll("button.save")) {
    button.disabled = !enabled || currentView().files[button.dataset.method].refused !== undefined;
  }
}

// The status line's start once all four methods have run on f.
const allRan = (f) => "Ready: the four methods ran on f(x) = " + f;

export function showResults({ files, stop, errors }) {
  const view = currentView();
  changeView(view, { files, errors });
  computing(false);
  if (view.problem === null) {
    changeView(view, { problem: render.typedProblem(view.curve.a, view.curve.b, NaN) });
  }
  changeView(view, { rombergStop: stop });
  drawRombergStop();
  drawRomberg();
  show(chosenMethod());
  drawInTurn(() => {
    enableMethods(true);
    performance.mark("typed-ready");
    if (failed() || pending() !== null) {
      return; // what went wrong stays said, and so does the reading of a new f
    }
    const f = view.text.f;
    const refused = [1, 2, 3, 4].filter((m) => files[m].refused !== undefined).map((m) => buttons[m - 1].textContent);
    const unmeasured = [1, 2, 3, 4].map((m) => files[m].unmeasured).find((why) => why !== undefined);
    say(refused.length === 0 && unmeasured !== undefined ? allRan(f) + ", but no error can be measured: " + unmeasured
      : refused.length === 0 ? allRan(f) + "; its errors are being taken apart\u2026"
      : refused.length === 4 ? "No method could run on f(x) = " + f + ": each says why in place of its file."
        : "The methods ran on f(x) = " + f + ", but " + refused.join(", ") +
          (refused.length > 1 ? " could not: each says why" : " could not: it says why") + " in place of its file.");
  });
}

// Once bounds.js has arrived: the pictures drawn before it, drawn again
// with the bounds.
export function boundsArrived() {
  if (boundsAwaited && currentView().errors) {
    drawPictures();
  }
}

// A typed f's proven bounds, which come before its results: the program's
// rules', then the explorer's own.
export function showBounds(answers) {
  changeView(currentView(), { boundAnswers: { ...(currentView().boundAnswers ?? {}), ...answers } });
  showSampleBound();
  drawInTurn(() => performance.mark("typed-bounds"));
}

// The fair comparison's other rules: for the program's polynomial, from
// the build, drawn at once; for a typed f, from the worker, in turn.
export function showFair(fair) {
  changeView(currentView(), { fair });
  if (!currentView().typed) {
    drawFairTable();
    // The picture against n has no other rules: as drawn, it stays.
    if (chosenAxis() === "evaluations") {
      drawConvergence();
      highlight(chosenRule());
    }
    return;
  }
  drawInTurn(() => performance.mark("typed-fair"));
}

export function showSplit(split) {
  changeView(currentView(), { split });
  const seconds = (performance.now() - askedAt()) / 1000;
  drawInTurn(() => {
    performance.mark("typed-split");
    if (!failed() && pending() === null && /being taken apart/.test(byId("status").textContent)) {
      say(allRan(currentView().text.f) + ", its errors taken apart below, in " +
        seconds.toFixed(1) + " s of the " + BOUND_SECONDS + " s bound.");
    }
  });
}

// The program's integral: the page as built.
export function showProgram(how) {
  showIntegral(true);
  const changed = currentView() !== programView;
  if (changed) {
    setView(programView);
    showKind(false);
    computing(false);
  }
  if (how === "push") {
    link("push");
  }
  // The explorer marks its rule in the pictures; an axis asks for them anew.
  if (changed || drawnAxis !== chosenAxis()) {
    drawResults();
  } else {
    show(chosenMethod());
  }
  enableMethods(arrived("module") !== null);
  explore();
  if (arrived("module") !== null) {
    say("The textbook's integral. Choose a rule and n below, or a method to see its result file.");
  }
}

// While a typed f's results are computed, the ones shown are not its own.
export function computing(busy) {
  for (const element of document.querySelectorAll("[aria-labelledby=files-title], [aria-labelledby=convergence-title], " +
    "[aria-labelledby=split-title]")) {
    element.classList.toggle("computing", busy);
    element.setAttribute("aria-busy", String(busy));
  }
}

// The integral and all that is computed of it, shown or (for a link that
// cannot be read) hidden, fields and status aside.
export function showIntegral(shown) {
  document.body.classList.toggle("unread", !shown);
}

export function showKind(typed) {
  for (const element of document.querySelectorAll("[data-show]")) {
    element.hidden = (element.dataset.show === "typed") !== typed;
  }
}

// ---- Figures and files to take away --------------------------------------

// The function shown, as the names and heads of saved files give it.
const textShown = () => (currentView().typed ? currentView().text : null);
const problemText = () => textShown() || PROGRAM_TEXT;
const sweepWords = () => (chosenAxis() === "n" ? "sweep over n" : "sweep over evaluations of f");

// What a picture shows, for its name and its title line.
function pictureShows(which) {
  const shown = explorerShown();
  if (which === "geometry") {
    // The readout goes with the picture: its value, true error and bound.
    const readout = [["value", "rule-value"], ["true error", "rule-true-error"], ["proven bound", "rule-bound"]]
      .filter(([, id]) => !byId(id).hidden).map(([words, id]) => [words, byId(id).textContent.trim()])
      .filter(([, text]) => text !== "" && text !== "\u2014")
      .map(([words, text]) => words + " " + text).join(", ");
    return shown === null ? { name: ["geometry"], words: "f alone" }
      : { name: [render.explorerRule(shown.rule).key, "n" + shown.n], words: "the " + render.ruleName(shown.rule) +
        ", n = " + shown.n + (readout === "" ? "" : ": " + readout) };
  }
  return which === "convergence" ? { name: ["convergence", chosenAxis()], words: "each rule's error, " + sweepWords() }
    : { name: ["split", chosenAxis()], words: "each error taken apart, " + sweepWords() };
}

// Saves text as a file, once the saving code is there.
function saveText(text, name, type) {
  if (arrived("figures") === null) {
    fail("The code that saves files has not arrived yet; try again in a moment.");
    return false;
  }
  arrived("figures").saveText(text, name, type);
  return true;
}

function saveFigure(which, format) {
  if (arrived("figures") === null) {
    fail("The code that saves pictures has not arrived yet; try again in a moment.");
    return;
  }
  const shows = pictureShows(which);
  const name = describe.fileStem(textShown(), ...shows.name);
  const text = problemText();
  // f as its tree gives it, where that tree is of the text shown.
  const tree = pending() === null ? currentView().tree : null;
  const title = describe.titleLine({ f: arrived("mathml") === null ? text.f : arrived("mathml").lineOf(tree, text.f), a: text.a,
    b: text.b }, shows.words);
  const legend = document.querySelector(".legend[data-for=" + which + "]");
  if (format === "svg") {
    arrived("figures").saveSvg(byId(which), name, title, legend);
    say(name + ".svg saved.");
    return;
  }
  arrived("figures").savePng(byId(which), name, title, legend).then((saved) => (saved ? say(name + ".png saved.")
    : fail("This browser could not draw the picture as PNG; save it as SVG instead.")));
}

// The integral, as a CSV file's head names it.
function integralSaid() {
  const view = currentView();
  return view.typed ? (view.reference === undefined ? "not yet computed" : describe.integralLine(view.reference))
    : render.PROGRAM.exactName + " = 1.640533333... (exact); the files' errors are against " + render.PROGRAM.referenceName;
}

for (const button of document.querySelectorAll("button.save")) {
  button.addEventListener("click", () => {
    const method = Number(button.dataset.method);
    const name = describe.resultFileName(textShown(), method);
    if (saveText(currentView().files[method].file, name, "text/plain")) {
      say(name + " saved.");
    }
  });
}
for (const button of document.querySelectorAll("button[data-save]")) {
  button.addEventListener("click", () => saveFigure(button.dataset.save, button.dataset.format));
}
byId("save-csv").addEventListener("click", () => {
  const view = currentView();
  const name = describe.fileStem(textShown(), "sweeps") + ".csv";
  const head = describe.csvHead(problemText(), integralSaid(), "the mid-point, trapezoidal and Simpson rules' sweeps",
    VERSION);
  if (view.errors && saveText(head + describe.csvLines(render.sweepsCsvRows(view.errors, view.problem, view.split)), name,
    "text/csv")) {
    say(name + " saved" + (view.split ? "." : "; its errors are not yet taken apart."));
  }
});
byId("save-nodes").addEventListener("click", () => {
  const shown = explorerShown();
  const geometry = arrived("geometry");
  const view = currentView();
  if (shown !== null && shown.trace.length > 0) {
    const rule = render.explorerRule(shown.rule);
    const name = describe.fileStem(textShown(), rule.key, "n" + shown.n, "nodes") + ".csv";
    const head = describe.csvHead(problemText(), integralSaid(), "the " + rule.label + " rule at n = " + shown.n +
      ", node by node", VERSION);
    if (saveText(head + describe.csvLines(geometry.nodeCsvRows(shown.rule, view.curve.a, view.curve.b, shown.n,
      shown.trace)), name, "text/csv")) {
      say(name + " saved.");
    }
  }
});
for (const button of buttons) {
  button.addEventListener("click", () => choose(Number(button.dataset.method)));
}
byId("axis").addEventListener("change", () => {
  if (currentView().errors) {
    drawPictures();
  }
  link("push");
});
// The convergence picture's other marks, a click away.
byId("all-marks").addEventListener("change", (event) => {
  byId("convergence-title").closest("section").classList.toggle("few-marks", !event.target.checked);
});
// The fair comparison's target, the student's: its table again.
byId("fair-target").addEventListener("change", () => {
  if (currentView().errors) {
    drawFairTable();
  }
});

// Printed, the tables are open and whole; the node table only if it was
// open, as the student chose it.
let closedForPrint = [];
window.addEventListener("beforeprint", () => {
  closedForPrint = Array.from(document.querySelectorAll("details:not([open]):not(#nodes)"));
  closedForPrint.forEach((details) => { details.open = true; });
});
window.addEventListener("afterprint", () => {
  closedForPrint.forEach((details) => { details.open = false; });
  closedForPrint = [];
});
