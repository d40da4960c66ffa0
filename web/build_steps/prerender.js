// The build step that writes the program's output into the page, so that it
// is complete before its module loads, and without JavaScript: the four
// result files, the convergence picture with its tables, each error taken
// apart into truncation and rounding, the rules' proven error bounds, and the
// Romberg triangle. It runs the modules built beside it, the program's own
// C++, under Node.js: the program's for its files and doubles, and the typed
// f's for the split and the bounds, given the program's polynomial, whose
// doubles are the program's own.
//
//   node prerender.js MODULE.js TYPED_MODULE.js TEMPLATE.html OUTPUT.html VERSION
import fs from "fs";
import { createRequire } from "module";
import path from "path";
import * as boundWords from "../builders/bounds.js";
import * as fairRules from "../builders/fair.js";
import { FACTS } from "../builders/facts.js";
import * as mathml from "../builders/mathml.js";
import * as render from "../builders/render.js";
import * as typedProblem from "../builders/typed_problem.js";
import { ask } from "../builders/answers.js";

// The modules Emscripten writes are CommonJS.
const require = createRequire(import.meta.url);

const FILE_NAME = (method) => "Result_" + method + ".txt";

function resultFile(method, text, chosen) {
  const { tag, escape } = render;
  const heading = tag("div", { class: "file-heading" },
    tag("h3", { id: "file-" + method + "-title" }, FILE_NAME(method)) +
    tag("button", { type: "button", class: "save", "data-method": method, disabled: "" }, "Save " + FILE_NAME(method)));
  return tag("section", { id: "file-" + method, class: "file" + (chosen ? " chosen" : ""),
    "data-method": method, "aria-labelledby": "file-" + method + "-title" },
  heading + tag("pre", { tabindex: 0 }, escape(text)));
}

// The page as the browser gets it: without the indentation of its source,
// which is for its reader, not for every first view, save in <pre>, whose
// spaces are the result files' own.
const unindented = (page) => page.split(/(<pre[^>]*>[^]*?<\/pre>)/)
  .map((part, i) => (i % 2 === 1 ? part : part.replace(/\n[ \t]+/g, "\n"))).join("");

// A module under Node.js, handed its compiled code: Node.js's fetch() takes
// no file paths.
function load(modulePath) {
  const create = require(path.resolve(modulePath));
  return create({ wasmBinary: fs.readFileSync(path.resolve(modulePath).replace(/\.js$/, ".wasm")) });
}

// The program's errors taken apart (render.trustedSplit): its polynomial on
// [0, 0.8], typed as the page's first example gives it.
// The typed module's doubles must be the program's, for the split to be of
// the values the page shows.
async function programSplit(typedPath, page, errors) {
  const example = /id="presets"[^]*?data-f="([^"]*)" data-a="([^"]*)" data-b="([^"]*)"/.exec(page);
  if (example === null) {
    throw new Error("the page gives no example of the program's polynomial");
  }
  const typed = await load(typedPath);
  const [f, a, b] = example.slice(1);
  const set = typedProblem.set(typed, { f, a, b });
  if (set.refused !== undefined) {
    throw new Error("the typed module refused the program's polynomial: " + set.refused);
  }
  for (const rule of render.RULES) {
    for (const row of errors[rule.key]) {
      const sample = ask(typed, "typed_rule_sample", rule.method, row.n);
      if (sample.double !== row.value) {
        throw new Error("the typed polynomial's " + rule.label + " rule at n = " + row.n + " gives " +
          JSON.stringify(sample) + ", not the program's " + row.value);
      }
    }
  }
  const split = ask(typed, "typed_split");
  if (split.refused !== undefined || split.rules.some((parts) => parts.refused !== undefined)) {
    throw new Error("the program's errors could not be taken apart: " + JSON.stringify(split));
  }
  // Each rule's bound at the n it is asked at, from which the page has it
  // at every n (bounds.js).
  const boundAnswers = {};
  for (const rule of boundWords.BOUNDED) {
    boundAnswers[rule.key] = ask(typed, "typed_error_bound", boundWords.askedRule(rule), boundWords.askedAt(rule));
    if (boundAnswers[rule.key].bound === undefined) {
      throw new Error("the program's " + rule.label + " rule has no finite bound: " + JSON.stringify(boundAnswers[rule.key]));
    }
  }
  return { typed, tree: set.tree, split: render.trustedSplit(split, render.trustedUnit(ask(typed, "typed_reference"))), boundAnswers };
}

// The other rules of the fair comparison on the program's polynomial, from
// the typed module set to it: Gauss-Legendre, adaptive Simpson, and
// Romberg's diagonal once its method has run.
function programFair(typed) {
  const romberg = ask(typed, "typed_method_result", 4);
  if (romberg.refused !== undefined) {
    throw new Error("the typed polynomial's Romberg method did not run: " + romberg.refused);
  }
  const fair = fairRules.fairData((name, ...args) => ask(typed, name, ...args), romberg.diagonal, romberg);
  const refused = fair.filter((series) => series.refused !== undefined);
  if (refused.length > 0) {
    throw new Error("the fair comparison could not run on the program's polynomial: " + JSON.stringify(refused));
  }
  return fair;
}

// The numbers the page restates (facts.js) must be the module's: a fact
// changed on one side alone stops the build, naming it.
function checkFacts(module) {
  const handed = ask(module, "shared_facts");
  for (const name of new Set([...Object.keys(FACTS), ...Object.keys(handed)])) {
    if (handed[name] !== FACTS[name]) {
      throw new Error("facts.js gives " + name + " as " + FACTS[name] + ", the program's module as " + handed[name]);
    }
  }
}

async function main() {
  const [modulePath, typedPath, templatePath, outputPath, version] = process.argv.slice(2);
  if (!version) {
    console.error("usage: node prerender.js MODULE.js TYPED_MODULE.js TEMPLATE.html OUTPUT.html VERSION");
    process.exit(2);
  }
  const module = await load(modulePath);
  checkFacts(module);
  const files = {};
  for (const method of [1, 2, 3, 4]) {
    files[method] = ask(module, "method_result", method);
    if (files[method].refused !== undefined) {
      throw new Error("method " + method + " wrote no " + FILE_NAME(method) + ": " + files[method].refused);
    }
  }
  const errors = render.sweepErrors(files);
  let page = fs.readFileSync(templatePath, "utf8");
  const { typed, tree, split, boundAnswers } = await programSplit(typedPath, page, errors);
  const bounds = boundWords.view(boundAnswers);
  const fair = programFair(typed);

  const parts = {
    "result-files": [1, 2, 3, 4].map((method) => resultFile(method, files[method].file, method === 1)).join("\n"),
    "romberg-table": render.rombergTable(files[4].file),
    "convergence-svg": render.convergenceSvg(errors, "midpoint", render.PROGRAM, "n", split, bounds),
    "guides-note": render.guidesNote(split) + " " + boundWords.boundsNote(boundWords.parseBounds(boundAnswers), split),
    "order-tables": render.orderTables(errors, "midpoint", render.PROGRAM, split, bounds),
    "split-svg": render.splitSvg(split, "midpoint", "n"),
    "split-summary": render.splitSummary(split),
    "error-table": render.errorTable(errors, render.PROGRAM, split),
    // What the page draws again from, when a picture changes.
    "page-data": render.packData(errors, split, boundAnswers, tree),
    "fair-table": fairRules.fairTable(errors, fair, render.PROGRAM),
  };
  for (const [name, markup] of Object.entries(parts)) {
    const placeholder = "<!--" + name + "-->";
    if (!page.includes(placeholder)) {
      throw new Error(templatePath + " has no " + placeholder);
    }
    page = page.replace(placeholder, () => markup);
  }
  // The program's f as mathematics, in each picture's legend.
  if (!page.includes("<!--program-f-->")) {
    throw new Error(templatePath + " has no <!--program-f-->");
  }
  page = page.replaceAll("<!--program-f-->", () => mathml.mathmlOf(tree, true));
  // The fields take no longer text than the typed module reads.
  if (page.split("@LONGEST_TEXT@").length !== 4) {
    throw new Error(templatePath + " has not @LONGEST_TEXT@ in each of its three fields");
  }
  page = page.replaceAll("@LONGEST_TEXT@", String(typed.ccall("typed_longest_text", "number", [], [])));
  if (!page.includes("@VERSION@")) {
    throw new Error(templatePath + " has no @VERSION@");
  }
  fs.writeFileSync(outputPath, unindented(page.replace("@VERSION@", version)));
  // The fair comparison's values for the program's polynomial, for the
  // picture against evaluations: loaded after the page is shown.
  fs.writeFileSync(path.join(path.dirname(outputPath), "program_fair.js"),
    "// Written by prerender.js: the fair comparison's other rules on the program's polynomial.\n" +
    "self.IntegrateProgramFair = " + JSON.stringify(fair) + ";\n");
}

main().catch((error) => {
  console.error("prerender: " + (error && error.stack ? error.stack : error));
  process.exit(1);
});
