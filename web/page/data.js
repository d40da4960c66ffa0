// Measured data: a table of (x, y) pasted, loaded from a file or sampled
// from the f shown, integrated by the worker's module (typed_data) with the
// trapezoid over its segments and Simpson's 1/3 and 3/8 where segments are
// equal; its points, shapes and running integral drawn (data_picture.js).
// It comes with later.js, after the first view: app.js starts it and hands
// it the worker's ask and the problem shown, so that it holds no state of
// the page's but its own table. What the student typed is never changed,
// only replaced by a file or a sample asked for.
import { dataSvg, piecesWords, runningSvg } from "../builders/data_picture.js";
import { FACTS } from "../builders/facts.js";

const byId = (id) => document.getElementById(id);
// The textbook's exercise: the program's polynomial at unequal x.
const EXAMPLE = "x, f(x)\n0, 0.2\n0.12, 1.309729\n0.22, 1.305241\n0.32, 1.743393\n0.36, 2.074903\n0.40, 2.456\n0.44, 2.842985\n" +
  "0.54, 3.507297\n0.64, 3.181929\n0.70, 2.363\n0.80, 0.232\n";
const tenDigits = (v) => v.toPrecision(10).replace(/-/g, "\u2212");
const signed = (v) => (v > 0 ? "+" : "") + v.toExponential(3).replace(/-/g, "\u2212");

let page = null; // what app.js hands over: { ask, problemId, problemText }
let sampled = null; // the last table sampled from f, and the problem it is of: { text, of }
let shownFor = null; // the problem the table shown was integrated for

function say(text, invalid) {
  byId("data-status").textContent = text;
  byId("data-text").toggleAttribute("aria-invalid", invalid);
}

function integrate() {
  const text = byId("data-text").value;
  say("Integrating the table\u2026", false);
  shownFor = page.problemId();
  page.ask({ id: page.problemId(), data: { text }, text: page.problemText() });
}

// Another f shown: what was computed for the one before goes.
function forget() {
  if (shownFor !== null && shownFor !== page.problemId()) {
    shownFor = null;
    byId("data-result").hidden = true;
    say("", false);
  }
}

// The line of the text at fault, selected, so that the student sees it.
function selectRow(row) {
  const area = byId("data-text");
  const lines = area.value.split("\n");
  if (row < 1 || row > lines.length) {
    return;
  }
  const start = lines.slice(0, row - 1).reduce((sum, line) => sum + line.length + 1, 0);
  area.focus();
  area.setSelectionRange(start, start + lines[row - 1].length);
}

// The module's answer for a table (typed_data).
export function showData({ answer, text }) {
  const result = byId("data-result");
  if (answer.refused !== undefined) {
    result.hidden = true;
    say("Not integrated: " + answer.refused + " The table is as you gave it, to mend.", true);
    selectRow(answer.row);
    return;
  }
  const { points, trapezoid, scheme, integral } = answer;
  say("Integrated: " + points.length + " points" + (answer.header ? ", under a header row" : "") + ".", false);
  byId("data-picture").innerHTML = dataSvg(answer);
  byId("data-running").innerHTML = runningSvg(answer);
  byId("data-trapezoid").textContent = tenDigits(trapezoid.value);
  byId("data-scheme").textContent = tenDigits(scheme.value);
  byId("data-trapezoid").dataset.value = String(trapezoid.value);
  byId("data-scheme").dataset.value = String(scheme.value);
  // Errors against f's integral only for f's own values: a table that
  // happens to span [a, b] need not be f's.
  const known = integral !== null && sampled !== null && text === sampled.text &&
    sampled.of === JSON.stringify(page.problemText());
  for (const id of ["data-integral", "data-trapezoid-error", "data-scheme-error"]) {
    byId(id).closest("div").hidden = !known;
  }
  if (known) {
    byId("data-integral").textContent = tenDigits(integral);
    byId("data-trapezoid-error").textContent = signed(integral - trapezoid.value);
    byId("data-scheme-error").textContent = signed(integral - scheme.value);
  }
  byId("data-pieces").replaceChildren(...piecesWords(points, scheme.pieces).map((words) => {
    const item = document.createElement("li");
    item.textContent = words;
    return item;
  }));
  byId("data-note").textContent = known ? "The errors are against f's integral over [a, b], proven or estimated above."
    : "No integral to measure errors against: sample the f shown at x from a to b to see them.";
  result.hidden = false;
}

// f at the x asked for, as the worker's module computes it: the table they
// make replaces the text, and is integrated.
export function showSampled({ xs, ys }) {
  if (!ys.every(Number.isFinite)) {
    const at = ys.findIndex((y) => !Number.isFinite(y));
    say("Not sampled: f is not finite at x = " + xs[at] + ". The table is as it was.", true);
    return;
  }
  sampled = { text: "x, f(x)\n" + xs.map((x, i) => x + ", " + ys[i]).join("\n") + "\n", of: JSON.stringify(page.problemText()) };
  byId("data-text").value = sampled.text;
  integrate();
}

function sample() {
  const typed = byId("data-xs").value.trim();
  const xs = typed === "" ? [] : typed.split(/[\s,;]+/).map(Number);
  if (xs.length < 2 || xs.length > FACTS.mostDataPoints || !xs.every(Number.isFinite)) {
    say("Not sampled: give from 2 to " + FACTS.mostDataPoints + " numbers for x, apart by commas or spaces.", true);
    return;
  }
  say("Sampling f\u2026", false);
  page.ask({ id: page.problemId(), dataSample: { xs }, text: page.problemText() });
}

// A file's text into the box, where it is not too long to read.
function load(file) {
  if (file.size > FACTS.mostDataText) {
    say("Not loaded: " + file.name + " is " + file.size + " bytes, more than the " + FACTS.mostDataText + " the page reads " +
      "(up to " + FACTS.mostDataPoints + " points). The table is as it was.", true);
    return;
  }
  const reader = new FileReader();
  reader.onload = () => {
    byId("data-text").value = String(reader.result);
    integrate();
  };
  reader.onerror = () => say("Not loaded: " + file.name + " could not be read. The table is as it was.", true);
  reader.readAsText(file);
}

// The section's controls and results, made here: the first view has
// its heading alone.
const FORM = `<form id="data-form" class="data-form" novalidate>
  <label for="data-text">A table of x and y, one point per row: commas or spaces between them, and a header row if you like</label>
  <textarea id="data-text" rows="8" spellcheck="false" aria-describedby="data-help data-status"></textarea>
  <p id="data-help" class="help">Up to ${FACTS.mostDataPoints} points, x increasing. A link does not hold the table.</p>
  <div class="figure-actions">
    <button type="submit">Integrate the table</button>
    <button type="button" id="data-example">Use the textbook's table</button>
    <label class="file-load">Load a table from a file <input type="file" id="data-file" accept=".csv,.txt,.tsv,text/csv,text/plain"></label>
  </div>
  <div class="n-field">
    <label for="data-xs">Or sample the f shown at x =</label>
    <input id="data-xs" type="text" size="40" spellcheck="false" value="0, 0.12, 0.22, 0.32, 0.36, 0.4, 0.44, 0.54, 0.64, 0.7, 0.8">
    <button type="button" id="data-sample">Sample f</button>
  </div>
</form>
<p id="data-status" class="note" role="status"></p>
<div id="data-result" class="explorer-result" hidden>
  <div class="picture">
    <svg id="data-picture" viewBox="0 0 360 240" role="img" aria-labelledby="data-picture-title"><title
      id="data-picture-title">The table's points</title></svg>
    <ul class="legend" aria-label="Legend of the table's picture">
      <li><span class="swatch data-trapezoid"></span>trapezoid</li><li><span class="swatch data-simpson"></span>Simpson's 1/3</li>
      <li><span class="swatch data-three-eighths"></span>Simpson's 3/8</li>
    </ul>
    <svg id="data-running" viewBox="0 0 360 240" role="img" aria-labelledby="data-running-title"><title
      id="data-running-title">The running integral</title></svg>
    <p class="note">The running integral from the first x: the scheme's solid, the trapezoid's dashed.</p>
  </div>
  <div>
    <dl class="values">
      <div><dt>trapezoid over every segment</dt><dd id="data-trapezoid"></dd></div>
      <div><dt>Simpson's 1/3 and 3/8 where segments are equal</dt><dd id="data-scheme"></dd></div>
      <div><dt>f's integral over [a, b]</dt><dd id="data-integral"></dd></div>
      <div><dt>trapezoid's true error</dt><dd id="data-trapezoid-error"></dd></div>
      <div><dt>the scheme's true error</dt><dd id="data-scheme-error"></dd></div>
    </dl>
    <ul id="data-pieces" class="note"></ul>
    <p id="data-note" class="note"></p>
  </div>
</div>`;

// The section's controls come alive: called by app.js once later.js has
// come, with the worker's ask and the problem shown ({ problemId,
// problemText, alongExplorer }), alongExplorer to forget what was shown
// for an f no longer shown.
export function startData(handed) {
  page = handed;
  byId("data").innerHTML = FORM;
  byId("data-form").addEventListener("submit", (event) => {
    event.preventDefault();
    integrate();
  });
  byId("data-example").addEventListener("click", () => {
    byId("data-text").value = EXAMPLE;
    integrate();
  });
  byId("data-sample").addEventListener("click", sample);
  // Enter in the x box samples, rather than integrating the table.
  byId("data-xs").addEventListener("keydown", (event) => {
    if (event.key === "Enter") {
      event.preventDefault();
      sample();
    }
  });
  page.alongExplorer(forget);
  byId("data-file").addEventListener("change", (event) => {
    if (event.target.files.length > 0) {
      load(event.target.files[0]);
    }
  });
}
