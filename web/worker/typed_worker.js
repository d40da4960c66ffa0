// The computations for a function the student typed, off the page's thread.
// The module built from the program's C++ for any f (typed.js, typed.wasm)
// is loaded here, when a typed f is first asked for, and every call into it
// is made here: the reference integral takes up to a second or more, and the
// page stays responsive meanwhile.
//
// From the page, each message about the function numbered id:
//   { id, problem: { f, a, b } }  read f, a and b; then compute everything
//   { id, sample: { rule, n }, text }   one rule at one n, for the explorer
//   { id, adaptive: { tolerance }, text }  adaptive Simpson's run and its pieces
// (text, the problem's { f, a, b }, sets it again in a worker started anew
// after a stop at the time bound)
// Back, in this order for a problem:
//   { id, refused: { field, message } }         or
//   { id, curve: { a, b, ys } }                 f at CURVE_POINTS + 1 even steps
//   { id, bounds: { midpoint, trapezoid, simpson } }  each rule's proven error
//                                               bound at n = 2 (bounds.js)
//   { id, reference: render.readReference's object,
//     roundedEnds: "A B", the doubles the rules take, or "" where they are the ends typed }
//   { id, results: { files, stop, errors } }    the four files ("!MESSAGE" for
//                                               a method that cannot run),
//                                               Romberg's stop, the sweeps
//   { id, fair }                                the fair comparison's other
//                                               rules (fair.js's fairData)
//   { id, split }                               each sweep error taken apart
//                                               (render.parseSplit)
// and { id, sample: { rule, n, line, nodes, trace, sums } } for a sample,
// { id, adaptive: { tolerance, text } } for adaptive Simpson ({ id,
// skipped } for a function no longer set); { failed } when the module cannot
// be loaded. The page ends this worker when a new function comes while it is
// busy, or when a computation passes its time bound.
//
// The build bundles this script with the builders it imports into the
// site's typed_worker.js.
import * as fairRules from "../builders/fair.js";
import * as geometry from "../builders/geometry.js";
import * as render from "../builders/render.js";
import * as typedProblem from "../builders/typed_problem.js";

// In the page in one file, this worker's Blob holds its script, the
// module's script and the module's code (offline_files.js): nothing is
// fetched.
const offline = self.IntegrateOffline;

let loading = null;
let queue = Promise.resolve();
let current = null; // the problem set in the module: { id, a, b }

function load() {
  if (loading === null) {
    if (offline) {
      loading = offline.wasm().then((wasmBinary) => createTypedModule({ wasmBinary }));
    } else {
      importScripts("typed.js");
      loading = createTypedModule();
    }
  }
  return loading;
}

function problem(module, id, { f, a, b }) {
  const text = (name) => module.ccall(name, "string", [], []);
  const at = (x) => module.ccall("typed_f_at", "number", ["number"], [x]);
  const refusal = typedProblem.set(module, { f, a, b });
  if (refusal !== "") {
    // The module keeps the function shown, for its explorer.
    const tab = refusal.indexOf("\t");
    self.postMessage({ id, refused: { field: refusal.slice(0, tab), message: refusal.slice(tab + 1) } });
    return;
  }
  // The ends as the rules take them, for drawing.
  const ends = [module.ccall("typed_lower", "number", [], []), module.ccall("typed_upper", "number", [], [])];
  current = { id, a: ends[0], b: ends[1] };
  const ys = [];
  for (let i = 0; i <= geometry.CURVE_POINTS; i++) {
    ys.push(at(geometry.stepAt(ends[0], ends[1], i, geometry.CURVE_POINTS)));
  }
  self.postMessage({ id, curve: { a: ends[0], b: ends[1], ys } });
  // The bounds need no integral: the derivatives' maxima in balls, shown
  // in the convergence picture before the rest is computed.
  const bounds = {};
  for (const rule of render.RULES) {
    bounds[rule.key] = module.ccall("typed_error_bound", "string", ["number", "number"], [rule.method, 2]);
  }
  self.postMessage({ id, bounds });
  const reference = render.readReference(text("typed_reference"));
  self.postMessage({ id, reference, roundedEnds: text("typed_rounded_ends") });

  const files = {};
  for (const method of [1, 2, 3, 4]) {
    files[method] = module.ccall("typed_method_result", "string", ["number"], [method]);
  }
  const stop = files[4].startsWith("!") ? "" : text("typed_romberg_stop");
  const errors = render.sweepErrors(files, (rule, n) => sample(module, rule, n));
  self.postMessage({ id, results: { files, stop, errors } });
  const call = (name, ...args) => module.ccall(name, "string", args.map(() => "number"), args);
  self.postMessage({ id, fair: fairRules.fairData(call, !files[4].startsWith("!")) });
  // The slowest part, 8193 values of f in balls, comes last.
  const unit = reference.why !== undefined ? 0 : render.trustedUnit(reference);
  self.postMessage({ id, split: render.parseSplit(text("typed_split"), unit) });
}

// Whether the problem numbered id is the module's: in a worker started
// again after a stop at the bound, it is set from its text first.
function setAgain(module, id, text) {
  if (current !== null && current.id === id) {
    return true;
  }
  if (text === undefined || typedProblem.set(module, text) !== "") {
    return false;
  }
  current = { id, a: module.ccall("typed_lower", "number", [], []), b: module.ccall("typed_upper", "number", [], []) };
  return true;
}

function sample(module, rule, n) {
  return module.ccall("typed_rule_sample", "string", ["number", "number"], [rule, n]);
}

// The explorer's rule at n, with f at every node a + i h when the shapes
// are drawn one by one, and the nodes the rule took ("" past the n whose
// nodes the module lists).
function explore(module, id, { rule, n }, problemText) {
  if (!setAgain(module, id, problemText)) {
    self.postMessage({ id, skipped: true }); // answered, for the page's count
    return;
  }
  const described = geometry.explorerRule(rule);
  const riemann = (kind, at) => module.ccall("typed_riemann_sample", "string", ["number", "number"], [kind, at]);
  const line = rule >= 5 ? riemann(described.kind, n) : sample(module, rule, n);
  let nodes = null;
  if (described.panels(n) <= geometry.MAX_DRAWN_PANELS) {
    nodes = [];
    for (let i = 0; i <= n; i++) {
      nodes.push(module.ccall("typed_f_at", "number", ["number"], [geometry.stepAt(current.a, current.b, i, n)]));
    }
  }
  if (rule >= 5) {
    // The sum at n/2 for its order, left and right for the bracket, and
    // where f is proven monotone.
    const sums = { half: riemann(described.kind, n / 2), left: riemann(1, n), right: riemann(2, n),
      monotone: module.ccall("typed_monotone", "string", ["number"], [n]) };
    self.postMessage({ id, sample: { rule, n, line, nodes, trace: "", sums } });
    return;
  }
  const trace = module.ccall("typed_rule_nodes", "string", ["number", "number"], [rule, n]);
  self.postMessage({ id, sample: { rule, n, line, nodes, trace } });
}

// Adaptive Simpson to the tolerance asked, with the cap of one run.
function adaptive(module, id, { tolerance }, problemText) {
  if (!setAgain(module, id, problemText)) {
    self.postMessage({ id, skipped: true });
    return;
  }
  const text = module.ccall("typed_adaptive_simpson", "string", ["number", "number"],
    [tolerance, fairRules.ADAPTIVE_ONE_RUN_EVALUATIONS]);
  self.postMessage({ id, adaptive: { tolerance, text } });
}

self.onmessage = (event) => {
  const message = event.data;
  queue = queue
    .then(load)
    .then((module) => (message.problem ? problem(module, message.id, message.problem)
      : message.adaptive ? adaptive(module, message.id, message.adaptive, message.text)
        : explore(module, message.id, message.sample, message.text)))
    .catch((error) => self.postMessage({ failed: String((error && error.message) || error) }));
};
