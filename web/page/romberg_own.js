// Romberg to the student's own tolerance, with rows past its stop, beside
// the program's triangle: computed by the program's module for its
// integral and by the worker's for a typed f (romberg_trace.hpp), drawn by
// romberg_view.js. It comes with later.js; app.js starts it and hands it
// the two ways to ask and the problem shown.
import { escape, tag } from "../builders/render.js";
import { rombergOwnTable, rombergOwnWords, tenTo } from "../builders/romberg_view.js";

const byId = (id) => document.getElementById(id);
const FORM = `<h4 id="romberg-own-title">Your own stop</h4>
<form id="romberg-form" class="explorer" novalidate>
  <div class="n-field">
    <label for="romberg-tolerance">tolerance</label>
    <input id="romberg-tolerance" type="text" inputmode="decimal" value="1e-9" spellcheck="false" aria-describedby="romberg-help">
    <label for="romberg-past">rows past the stop</label>
    <input id="romberg-past" type="number" inputmode="numeric" min="0" max="20" value="2">
    <button type="submit">Build the table</button>
    <p id="romberg-help" class="help">A tolerance from 1e-15 to 1; the program's is 1e-9. Up to row 20.</p>
  </div>
</form>
<p id="romberg-own-note" class="note" role="status"></p>
<div class="table-scroll" tabindex="0" role="region" aria-labelledby="romberg-own-title" hidden>
  <table id="romberg-own-table"></table>
</div>`;

let page = null; // { askWorker, askProgram, view, alongExplorer }
let shownFor = null; // the view whose table is shown

function build() {
  const tolerance = Number(byId("romberg-tolerance").value.trim());
  const past = Number(byId("romberg-past").value.trim());
  if (!(tolerance >= 1e-15 && tolerance <= 1) || !Number.isInteger(past) || past < 0 || past > 20) {
    byId("romberg-own-note").textContent = "Not built: give a tolerance from 1e-15 to 1, and from 0 to 20 rows past the stop.";
    return;
  }
  const view = page.view();
  if (view.typed) {
    byId("romberg-own-note").textContent = "Building\u2026";
    page.askWorker({ id: view.id, romberg: { tolerance, past }, text: view.text });
    return;
  }
  showRomberg({ answer: page.askProgram("romberg", tolerance, past), tolerance });
}

// The module's answer (romberg_trace.hpp), or null before the program's
// module has come.
export function showRomberg({ answer, tolerance }) {
  const note = byId("romberg-own-note");
  const view = page.view();
  shownFor = view;
  const scroll = byId("romberg-own-table").closest(".table-scroll");
  if (answer === null || answer.refused !== undefined) {
    scroll.hidden = true;
    note.textContent = answer === null ? "Not built yet: the computation is still loading." : "Not built: " + answer.refused;
    return;
  }
  const exact = view.problem ? view.problem.exact : NaN;
  const f = view.typed ? view.text.f : "the textbook's polynomial";
  byId("romberg-own-table").innerHTML = tag("caption", {}, escape("Romberg to " + tenTo(tolerance) + ", for f(x) = " + f)) +
    rombergOwnTable(answer, exact);
  note.textContent = rombergOwnWords(answer, tolerance, exact);
  scroll.hidden = false;
}

// Another f shown: the table of the one before goes.
function forget() {
  if (shownFor !== null && shownFor !== page.view()) {
    shownFor = null;
    byId("romberg-own-table").closest(".table-scroll").hidden = true;
    byId("romberg-own-note").textContent = "";
  }
}

export function startRomberg(handed) {
  page = handed;
  page.alongExplorer(forget);
  byId("romberg-own").innerHTML = FORM;
  byId("romberg-form").addEventListener("submit", (event) => {
    event.preventDefault();
    build();
  });
}
