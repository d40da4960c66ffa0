// The page's view state, held here and nowhere else: what the page shows
// (the program's integral as built, or a typed f's), the function asked
// for and not yet read, the method whose file is shown, and the explorer's
// rule and n shown; and each view's parts as they are computed. The other
// modules read and change it through these functions only.
import * as render from "../builders/render.js";
import { byId, fileSection } from "./dom.js";

// The program's errors and their split come with the page, as it was built.
const built = render.unpackData(byId("page-data").textContent);
// Its id is 0, for the worker that computes its Gauss-Legendre samples;
// a typed f's count from 1.
export const programView = { id: 0, typed: false, problem: render.PROGRAM, errors: built.errors, split: built.split,
  boundAnswers: built.boundAnswers, tree: built.tree,
  files: Object.fromEntries([1, 2, 3, 4].map((m) => [m, { file: fileSection(m).querySelector("pre").textContent }])) };

let view = programView; // what the page shows
let asked = null; // a function asked for and not yet read: { id, text, how, restarted }
let method = 1; // the method whose file is shown
let shown = null; // the explorer's rule and n shown, with what the rule took: { rule, n, answer, trace }

export const currentView = () => view;
export function setView(next) {
  view = next;
}
export const showingProgram = () => view === programView;
// Sets parts of a view, the one shown or one kept to be shown again, as
// they are computed: { files, errors, reference, problem, split, ... }.
export function changeView(changed, parts) {
  Object.assign(changed, parts);
}

export const pending = () => asked;
export function setPending(next) {
  asked = next;
}

export const chosenMethod = () => method;
export function chooseMethod(next) {
  method = next;
}

export const explorerShown = () => shown;
export function setExplorerShown(next) {
  shown = next;
}
