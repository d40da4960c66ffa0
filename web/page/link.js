// The link, which holds the whole view: f, a and b, the method whose file
// is shown, the explorer's rule and n, and the x axis of the pictures
// (describe.linkQuery). Each change a student settles on is an entry in the
// history, so the back button walks through them.
import * as describe from "../builders/describe.js";
import { byId, PROGRAM_TEXT, sameText } from "./dom.js";
import { reportLink } from "./status.js";
import { chooseMethod, chosenMethod, currentView, pending } from "./view_state.js";

const form = byId("explorer");
export const chosenRule = () => Number(form.elements.rule.value);
export const chosenAxis = () => byId("axis").querySelector("input:checked").value;

// The view's controls as the link gives them: { method, rule, n, axis }.
export const viewShown = () => ({ method: String(chosenMethod()), rule: String(chosenRule()), n: byId("n").value.trim(),
  axis: chosenAxis() });

// The function shown, or asked for: null for the program's integral.
export function textShown() {
  const text = pending() !== null ? pending().text : currentView().typed ? currentView().text : null;
  return text === null || sameText(text, PROGRAM_TEXT) ? null : text;
}

// The link of what is shown, as a new entry ("push") or in place of the
// current one ("replace").
export function link(how) {
  if (how === "push") {
    reportLink("");
  }
  const query = describe.linkQuery(textShown(), viewShown());
  if (location.search === query) {
    return;
  }
  const url = query === "" ? location.pathname : query;
  if (how === "push") {
    history.pushState(null, "", url);
  } else {
    history.replaceState(null, "", url);
  }
}

// Sets the controls to a link's view; the modules draw it.
export function setControls(view) {
  chooseMethod(Number(view.method));
  form.elements.rule.value = view.rule;
  byId("n").value = view.n;
  byId("axis").querySelector("input[value=" + view.axis + "]").checked = true;
}
