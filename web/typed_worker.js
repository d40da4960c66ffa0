// The computations for a function the student typed, off the page's thread.
// The module built from the program's C++ for any f (typed.js, typed.wasm)
// is loaded here, when a typed f is first asked for, and every call into it
// is made here: the reference integral takes up to a second or more, and the
// page stays responsive meanwhile.
//
// From the page, each message about the function numbered id:
//   { id, problem: { f, a, b } }  read f, a and b; then compute everything
//   { id, sample: { rule, n } }   one rule at one n, for the explorer
// Back, in this order for a problem:
//   { id, refused: { field, message } }         or
//   { id, curve: { a, b, ys } }                 f at CURVE_POINTS + 1 even steps
//   { id, reference: "DIGITS COUNT DOUBLE KIND RADIUS" or "!MESSAGE",
//     roundedEnds: "A B", the doubles the rules take, or "" where they are the ends typed }
//   { id, results: { files, stop, errors } }    the four files ("!MESSAGE" for
//                                               a method that cannot run),
//                                               Romberg's stop, the sweeps
//   { id, split }                               each sweep error taken apart
//                                               (render.parseSplit)
// and { id, sample: { rule, n, line, nodes, trace } } for a sample ({ id,
// skipped } for a function no longer set); { failed } when the module cannot
// be loaded. The page ends this worker when a new function comes while it is
// busy, or when a computation passes its time bound.
"use strict";

// In the page in one file, this worker's Blob holds its scripts and the
// module's code (offline_files.js): nothing is fetched.
const offline = self.IntegrateOffline;
if (!offline) {
  importScripts("render.js", "geometry.js");
}
const render = self.IntegrateRender;
const geometry = self.IntegrateGeometry;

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
  const text = (name, ...args) => module.ccall(name, "string", args.map(() => "string"), args);
  const at = (x) => module.ccall("typed_f_at", "number", ["number"], [x]);
  const refusal = text("typed_problem", f, a, b);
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
  const reference = text("typed_reference");
  self.postMessage({ id, reference, roundedEnds: text("typed_rounded_ends") });

  const files = {};
  for (const method of [1, 2, 3, 4]) {
    files[method] = module.ccall("typed_method_result", "string", ["number"], [method]);
  }
  const stop = files[4].startsWith("!") ? "" : text("typed_romberg_stop");
  const errors = render.sweepErrors(files, (rule, n) => sample(module, rule, n));
  self.postMessage({ id, results: { files, stop, errors } });
  // The slowest part, 8193 values of f in balls, comes last.
  const unit = reference.startsWith("!") ? 0 : render.trustedUnit(reference);
  self.postMessage({ id, split: render.parseSplit(text("typed_split"), unit) });
}

function sample(module, rule, n) {
  return module.ccall("typed_rule_sample", "string", ["number", "number"], [rule, n]);
}

// The explorer's rule at n, with f at every node a + i h when the shapes
// are drawn one by one, and the nodes the rule took ("" past the n whose
// nodes the module lists).
function explore(module, id, { rule, n }) {
  if (current === null || current.id !== id) {
    self.postMessage({ id, skipped: true }); // answered, for the page's count
    return;
  }
  const line = sample(module, rule, n);
  let nodes = null;
  if (render.RULES[rule - 1].panels(n) <= geometry.MAX_DRAWN_PANELS) {
    nodes = [];
    for (let i = 0; i <= n; i++) {
      nodes.push(module.ccall("typed_f_at", "number", ["number"], [geometry.stepAt(current.a, current.b, i, n)]));
    }
  }
  const trace = module.ccall("typed_rule_nodes", "string", ["number", "number"], [rule, n]);
  self.postMessage({ id, sample: { rule, n, line, nodes, trace } });
}

self.onmessage = (event) => {
  const message = event.data;
  queue = queue
    .then(load)
    .then((module) => (message.problem ? problem(module, message.id, message.problem) : explore(module, message.id, message.sample)))
    .catch((error) => self.postMessage({ failed: String((error && error.message) || error) }));
};
