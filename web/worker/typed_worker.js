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
//   { id, data: { text }, text }      a table of measured data integrated
//   { id, dataSample: { xs }, text }  f at each x, for a table
//   { id, romberg: { tolerance, past }, text }  Romberg to a student's tolerance
//   { id, orders: { rule, ns }, text }  the explorer's rule at each n, for its orders
// (text, the problem's { f, a, b }, sets it again in a worker started anew
// after a stop at the time bound)
// Back, in this order for a problem:
//   { id, refused: { field, message } }         or
//   { id, curve: { a, b, ys }, tree }           f at CURVE_POINTS + 1 even steps,
//                                               and f's tree as written (mathml.js)
//   { id, bounds: { midpoint, trapezoid, simpson } }  each rule's proven error
//                                               bound at n = 2 (bounds.js)
//   { id, reference, roundedEnds }              the module's answers
//                                               (typed_entry.cpp): the integral,
//                                               and the doubles the rules take
//                                               for the ends, or null
//   { id, results: { files, stop, errors } }    the four methods' answers
//                                               ({ file } or { refused }),
//                                               Romberg's stop, the sweeps
//   { id, fair }                                the fair comparison's other
//                                               rules (fair.js's fairData)
//   { id, bounds }                              the explorer's own rules' bounds,
//                                               each at its fewest n
//   { id, split }                               each sweep error taken apart
//                                               (render.trustedSplit)
// and { id, sample: { rule, n, answer, nodes, trace, sums, gauss, trapezoid } } for a sample,
// { id, adaptive: { tolerance, run } } for adaptive Simpson, { id, data:
// { text, answer } } for a table (typed_data), { id, dataSample: { xs, ys } }
// for f at its x, { id, romberg: { tolerance, answer } } (typed_romberg), { id,
// orders: { rule, ns, samples } } ({ id,
// skipped } for a function no longer set); { failed }
// when the module cannot be loaded. Every answer of the module is read by answers.js. The page
// ends this worker when a new function comes while it is busy, or when a
// computation passes its time bound.
//
// The build bundles this script with the builders it imports into the
// site's typed_worker.js.
import * as fairRules from "../builders/fair.js";
import * as geometry from "../builders/geometry.js";
import * as render from "../builders/render.js";
import * as typedProblem from "../builders/typed_problem.js";
import { ask, askWith } from "../builders/answers.js";
import { FACTS } from "../builders/facts.js";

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
  const at = (x) => module.ccall("typed_f_at", "number", ["number"], [x]);
  const set = typedProblem.set(module, { f, a, b });
  if (set.refused !== undefined) {
    // The module keeps the function shown, for its explorer.
    self.postMessage({ id, refused: { field: set.field, message: set.refused, instead: set.instead } });
    return;
  }
  // The ends as the rules take them, for drawing.
  const ends = [set.lower, set.upper];
  current = { id, a: ends[0], b: ends[1] };
  const ys = [];
  for (let i = 0; i <= geometry.CURVE_POINTS; i++) {
    ys.push(at(geometry.stepAt(ends[0], ends[1], i, geometry.CURVE_POINTS)));
  }
  self.postMessage({ id, curve: { a: ends[0], b: ends[1], ys }, tree: set.tree });
  // The bounds need no integral: the derivatives' maxima in balls, shown
  // in the convergence picture before the rest is computed.
  const bounds = {};
  for (const rule of render.RULES) {
    bounds[rule.key] = ask(module, "typed_error_bound", rule.method, 2);
  }
  self.postMessage({ id, bounds });
  const reference = ask(module, "typed_reference");
  self.postMessage({ id, reference, roundedEnds: set.roundedEnds });

  const files = {};
  for (const method of [1, 2, 3, 4]) {
    files[method] = ask(module, "typed_method_result", method);
  }
  const errors = render.sweepErrors(files);
  self.postMessage({ id, results: { files, stop: files[4].stop ?? null, errors } });
  self.postMessage({ id, fair: fairRules.fairData((name, ...args) => ask(module, name, ...args), files[4].diagonal ?? [], files[4]) });
  // The explorer's own rules' bounds, whose higher derivatives take longer.
  const pageBounds = {};
  for (const rule of render.PAGE_RULES) {
    pageBounds[rule.key] = ask(module, "typed_error_bound", rule.rule, rule.fewest);
  }
  self.postMessage({ id, bounds: pageBounds });
  // The slowest part, 8193 values of f in balls, comes last.
  const unit = reference.refused !== undefined ? 0 : render.trustedUnit(reference);
  self.postMessage({ id, split: render.trustedSplit(ask(module, "typed_split"), unit) });
}

// Whether the problem numbered id is the module's: in a worker started
// again after a stop at the bound, it is set from its text first.
function setAgain(module, id, text) {
  if (current !== null && current.id === id) {
    return true;
  }
  const set = text === undefined ? { refused: "" } : typedProblem.set(module, text);
  if (set.refused !== undefined) {
    return false;
  }
  current = { id, a: set.lower, b: set.upper };
  return true;
}

// The explorer's rule at n, with f at every node a + i h when the shapes
// are drawn one by one, and the nodes the rule took ("" past the n whose
// nodes the module lists).
function explore(module, id, { rule, n }) {
  const described = render.explorerRule(rule);
  const riemann = (kind, at) => ask(module, "typed_riemann_sample", kind, at);
  const answer = render.isSum(rule) ? riemann(described.kind, n) : ask(module, "typed_rule_sample", rule, n);
  const steps = geometry.drawnSteps(rule, n);
  let nodes = null;
  if (steps !== null) {
    nodes = [];
    for (let i = 0; i <= steps; i++) {
      nodes.push(module.ccall("typed_f_at", "number", ["number"], [geometry.stepAt(current.a, current.b, i, steps)]));
    }
  }
  if (render.isSum(rule)) {
    // The sum at n/2 for its order, left and right for the bracket, and
    // where f is proven monotone.
    const sums = { half: riemann(described.kind, n / 2), left: riemann(1, n), right: riemann(2, n),
      monotone: ask(module, "typed_monotone", n) };
    self.postMessage({ id, sample: { rule, n, answer, nodes, trace: [], sums } });
    return;
  }
  const trace = ask(module, "typed_rule_nodes", rule, n).nodes ?? [];
  // Gauss-Legendre's weights, for its rectangles and its table.
  const gauss = render.isGauss(rule) ? Object.assign(ask(module, "typed_gauss_nodes", described.points),
    { exactness: ask(module, "typed_gauss_exactness", described.points).errors }) : undefined;
  // The mid-point rule's error beside the trapezoid's at the same n.
  const trapezoid = described.key === "panel-midpoint" ? ask(module, "typed_rule_sample", 2, n) : undefined;
  self.postMessage({ id, sample: { rule, n, answer, nodes, trace, gauss, trapezoid } });
}

// Adaptive Simpson to the tolerance asked, with the cap of one run.
function adaptive(module, id, { tolerance }) {
  const run = ask(module, "typed_adaptive_simpson", tolerance, fairRules.ADAPTIVE_ONE_RUN_EVALUATIONS);
  self.postMessage({ id, adaptive: { tolerance, run } });
}

// A table of measured data integrated, or f sampled at the x asked for.
function data(module, id, { text }) {
  const bytes = typedProblem.bytesOf(text, FACTS.mostDataText + 1);
  self.postMessage({ id, data: { text, answer: askWith(module, "typed_data", ["array", "number"], [bytes, bytes.length]) } });
}

// The explorer's rule at each n, for its orders.
function orders(module, id, { rule, ns }) {
  self.postMessage({ id, orders: { rule, ns, samples: ns.map((n) => ask(module, "typed_rule_sample", rule, n)) } });
}

// Romberg to a student's tolerance, with rows past its stop.
function romberg(module, id, { tolerance, past }) {
  self.postMessage({ id, romberg: { tolerance, answer: ask(module, "typed_romberg", tolerance, past) } });
}

function dataSample(module, id, { xs }) {
  const ys = xs.map((x) => module.ccall("typed_f_at", "number", ["number"], [x]));
  self.postMessage({ id, dataSample: { xs, ys } });
}

// A request on the problem numbered id, answered as skipped where that
// problem cannot be set again, so that the page's count of answers holds.
const onProblem = (handler) => (module, id, request, problemText) => (setAgain(module, id, problemText)
  ? handler(module, id, request) : self.postMessage({ id, skipped: true }));

self.onmessage = (event) => {
  const message = event.data;
  queue = queue
    .then(load)
    .then((module) => (message.problem ? problem(module, message.id, message.problem)
      : message.adaptive ? onProblem(adaptive)(module, message.id, message.adaptive, message.text)
        : message.data ? onProblem(data)(module, message.id, message.data, message.text)
          : message.dataSample ? onProblem(dataSample)(module, message.id, message.dataSample, message.text)
            : message.romberg ? onProblem(romberg)(module, message.id, message.romberg, message.text)
              : message.orders ? onProblem(orders)(module, message.id, message.orders, message.text)
                : onProblem(explore)(module, message.id, message.sample, message.text)))
    .catch((error) => self.postMessage({ failed: String((error && error.message) || error) }));
};
