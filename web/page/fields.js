// The fields: f(x), from and to, typed or given by an example or a link.
// A function is read in the worker; the page changes when it is read, and
// a refusal is said beside the field it is about. Then the integral over
// the interval as typed: its proven digits, or an estimate marked as one.
import * as describe from "../builders/describe.js";
import * as render from "../builders/render.js";
import { arrived } from "./arrived.js";
import { byId, presets, presetText, PROGRAM_TEXT, sameText } from "./dom.js";
import { explore } from "./explorer.js";
import { link, setControls } from "./link.js";
import { computing, drawView, enableMethods, showIntegral, showKind, showProgram } from "./results.js";
import { fail, reportLink, say } from "./status.js";
import { changeView, currentView, pending, setPending, setView } from "./view_state.js";
import { ask, busy, FROM_FILE, restartBound, SERVE, stopWorker } from "./worker_client.js";

const fields = { f: byId("field-f"), a: byId("field-a"), b: byId("field-b") };
const FIELD_NAMES = { f: "f(x)", a: "from", b: "to" };
let nextId = 1;
let asked = 0; // when the function shown was asked for

// Reads f, a and b in the worker; the page changes when they are read.
// how: "push" a history entry, or "none" (a link or the back button);
// origin, for a problem offered in place of one refused, what it stands
// for, said with its integral.
export function request(text, how, origin = null) {
  if (how === "push") {
    reportLink(""); // a function the student asks for: the link followed is left behind
  }
  for (const name of Object.keys(fields)) {
    fields[name].value = text[name];
  }
  markField(null);
  if (sameText(text, PROGRAM_TEXT)) {
    // A computation for a typed f is not left running.
    if (busy()) {
      stopWorker();
    }
    setPending(null);
    showProgram(how);
    return;
  }
  if (FROM_FILE) {
    fail(SERVE);
    return;
  }
  const view = currentView();
  if (view.typed && pending() === null && sameText(text, view.text) && !view.stopped) {
    drawView(); // shown already, maybe in another view; one stopped at its bound may be asked again
    return;
  }
  // A worker still busy with another function is not waited for.
  const restarted = busy();
  if (restarted) {
    stopWorker();
  }
  setPending({ id: nextId++, text, how, restarted, origin });
  performance.mark("typed-asked");
  asked = performance.now();
  say("Reading f(x), from and to\u2026");
  ask({ id: pending().id, problem: text });
}
export const askedAt = () => asked;

// A parse error's column marked under the text it is in, as a compiler
// marks it: the text, and a caret beneath the character. Hidden from a
// screen reader, which reads the column in the message.
function caretLine(text, message) {
  const column = Number((/^Column (\d+):/.exec(message) || [])[1]);
  const characters = Array.from(text ?? "");
  if (!(column >= 1 && column <= characters.length + 1)) {
    return null;
  }
  const line = document.createElement("span");
  line.className = "caret-line";
  line.setAttribute("aria-hidden", "true");
  line.textContent = characters.join("") + "\n" + " ".repeat(column - 1) + "^";
  return line;
}

// The message beside the field it is about, with the problem offered
// instead where there is one (an interval with an end at infinity), for
// the problem text; null clears every field.
function markField(field, message, instead, text) {
  for (const [name, input] of Object.entries(fields)) {
    const help = byId(name + "-message");
    const marked = name === field;
    if (help.dataset.hint === undefined) {
      help.dataset.hint = help.textContent;
    }
    help.textContent = marked ? message : help.dataset.hint;
    const caret = marked && text ? caretLine(text[name], message) : null;
    if (caret !== null) {
      help.append(caret);
    }
    if (marked && instead !== undefined) {
      const offer = document.createElement("button");
      offer.type = "button";
      offer.className = "instead";
      offer.textContent = "Integrate f(x) = " + instead.f + " from " + instead.a + " to " + instead.b;
      const origin = "It stands for the integral of f(x) = " + describe.quoted(text.f) + " from " + text.a + " to " + text.b +
        ", which the page offered it for: " + message;
      offer.addEventListener("click", () => request(instead, "push", origin));
      help.append(" ", offer);
    }
    help.classList.toggle("invalid", marked);
    if (marked) {
      input.setAttribute("aria-invalid", "true");
    } else {
      input.removeAttribute("aria-invalid");
    }
  }
}

export function refuse({ field, message, instead }) {
  const { how, restarted, text } = pending();
  setPending(null);
  performance.mark("typed-refused");
  markField(field, message, instead, text);
  if (how === "none") {
    showUnread(text, field, message, "The link's " + field + "=" + describe.quoted(text[field]) + " could not be read (" +
      message.replace(/\.$/, "") + ")", instead);
  } else {
    fail("Not computed: " + FIELD_NAMES[field] + " could not be read; see the message beside it.");
    fields[field].focus();
    // The function shown, if its worker was stopped for this one, starts again.
    if (currentView().typed && restarted) {
      ask({ id: currentView().id, problem: currentView().text });
    }
  }
}

export function accept(curve, tree) {
  const { id, text, how, origin } = pending();
  if (how === "push") {
    link("push");
  }
  setPending(null);
  restartBound();
  setView({ typed: true, id, text, origin, curve, tree, problem: null, files: null, errors: null, split: null, stopped: null, stoppedAsk: null,
    fair: null, boundAnswers: null });
  byId("geometry").dataset.shown = ""; // until its own rule and n come
  performance.mark("typed-curve");
  showKind(true);
  showIntegral(true);
  computing(true);
  // f as mathematics once its reading has arrived; the field keeps what was typed.
  // So in the heading and in each picture's legend.
  for (const element of [byId("typed-f"), ...document.querySelectorAll(".typed-f-copy")]) {
    const math = arrived("mathml") === null ? null : arrived("mathml").mathmlOf(tree, element.id !== "typed-f");
    if (math === null) {
      element.textContent = text.f;
    } else {
      element.innerHTML = math;
    }
  }
  byId("typed-a").textContent = text.a;
  byId("typed-b").textContent = text.b;
  byId("typed-integral").textContent = "= \u2026";
  byId("typed-note").textContent = "Computing the integral, up to 40 digits.";
  enableMethods(false);
  setTimeout(explore); // in a task of its own: f drawn twice, and a sample asked for
  say("Computing the integral of f(x) = " + text.f + " from " + text.a + " to " + text.b +
    ", up to 40 digits; the methods follow\u2026");
}

// The integral over the interval as typed: its proven digits, or an
// estimate marked as one; and which doubles the rules took for the ends,
// where they differ from what was typed.
export function showReference(reference, roundedEnds) {
  performance.mark("typed-reference");
  const view = currentView();
  changeView(view, { reference });
  if (reference.refused !== undefined) {
    byId("typed-integral").textContent = "";
    byId("typed-note").textContent = "The integral could not be computed: " + reference.refused;
    return;
  }
  const { count, proven, settled } = reference;
  const within = render.minus(String(reference.within));
  // Below one unit of the last digit shown, an error against the
  // integral means nothing.
  const unit = render.trustedUnit(reference);
  // An integral that settles no digit measures no error: none is computed.
  changeView(view, { problem: render.typedProblem(view.curve.a, view.curve.b, settled ? reference.double : NaN) });
  byId("typed-integral").textContent = "= " + describe.integralValue(reference) +
    (proven ? "" : " (estimated, not proven)");
  const digitsSaid = count + (count === 1 ? " significant digit" : " significant digits");
  const how = !settled
    ? (proven ? "Proven by ball arithmetic to lie within " + within + " of " + reference.text
      : "Estimated, not proven, to lie within " + within + " of " + reference.text) +
      ", but no digit of it is settled: no interval small enough to fix one could be had, so no method's " +
      "error is measured against it. "
    : count === 0
      ? (proven ? "Proven by ball arithmetic to be 0 within " + within + ": its size is at most that. "
        : "Estimated, not proven, to be 0 within " + within + ". ")
      : proven
        ? "Proven to " + digitsSaid + ", correctly rounded: ball arithmetic (FLINT's Arb) gives an interval that " +
          "surely holds the integral, and every number in it rounds to these digits. "
        : "Estimated, not proven, to " + digitsSaid + ": no interval small enough to prove a digit could be had " +
          "(f is unbounded or undefined at a point), and two methods in 50-digit arithmetic agree on these digits. " +
          "Errors below about " + render.minus(unit.toExponential(0)) + " against it mean nothing. ";
  const ends = roundedEnds
    ? "The rules take the doubles nearest the ends, " + roundedEnds.join(" and ") +
      "; the difference counts as rounding error. "
    : "";
  const double = reference.doubleText;
  byId("typed-note").textContent = (view.origin ? view.origin + " " : "") +
    "The integral over the interval as typed. " + how + ends +
    (!settled ? "" : Number.isFinite(reference.double)
      ? "The files and the true errors measure against it as a double, " + double + "."
      : "It is beyond the range of doubles, which the methods compute in.");
  say(settled ? "The integral is known; running the four methods\u2026" : "The integral has no settled digit.");
}

// The view a link gives (the back button's too): its controls set, then
// its function asked for; what it could not use is said with every
// message until the view changes.
export function follow() {
  const read = describe.readLink(location.search);
  reportLink(read.ignored.join(" "));
  setControls(read.view);
  if (read.error !== undefined) {
    showUnread(read.text, read.field, read.fieldWords, "The link could not be read: " + read.error);
    return;
  }
  request(read.text === null ? PROGRAM_TEXT : read.text, "none");
}

// A link that cannot be read shows no integral, neither the program's nor
// another: only its f, a and b in their fields, the one at fault marked
// with message (and the problem offered instead, if any), and why in the
// status. The link stays as it was, to mend.
function showUnread(text, field, message, why, instead) {
  if (busy()) {
    stopWorker();
  }
  setPending(null);
  showProgram("none"); // what was shown or computed before is left behind
  showIntegral(false);
  for (const name of Object.keys(fields)) {
    fields[name].value = text[name];
  }
  markField(field, message, instead, text);
  fail(why + ". No integral is shown: the link's f(x), from and to are in their fields, to mend and integrate.");
}

byId("problem").addEventListener("submit", (event) => {
  event.preventDefault();
  request({ f: fields.f.value.trim(), a: fields.a.value.trim(), b: fields.b.value.trim() }, "push");
});
for (const button of presets) {
  button.addEventListener("click", () => request(presetText(button), "push"));
}
for (const name of Object.keys(fields)) {
  fields[name].value = PROGRAM_TEXT[name];
}
