// The page's modules as the build bundles them (web/CMakeLists.txt), read
// from their sources under Node.js: page.js (page/app.js and what it
// imports) and later.js (page/later.js and what it imports) share pure
// builders alone, of which each bundle holds its own copy; a module of the
// page's in both would be two modules with two states, the view state's
// owner among them. Every module of the page's is in one of them, and the
// only globals they read or write are the bundles' own boundaries: later.js's
// exports, the page in one file's hand-out, the build's fair values and a
// test's time bound.
//
//   node modules_test.mjs
import fs from "fs";
import path from "path";
import { fileURLToPath } from "url";
import { failures, expect } from "./harness.js";

const web = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../web");
const BOUNDARIES = ["IntegrateLater", "IntegrateOffline", "IntegrateProgramFair", "IntegrateTimeBound"];

// The modules that entry imports, itself with them, as paths under web/.
function reached(entry) {
  const seen = new Set();
  const visit = (file) => {
    const name = path.relative(web, file);
    if (seen.has(name)) {
      return;
    }
    seen.add(name);
    const text = fs.readFileSync(file, "utf8");
    for (const [, from] of text.matchAll(/^(?:import|export)\b[^;]*?\bfrom "([^"]+)";/gms)) {
      expect(from.startsWith("./") || from.startsWith("../"), name + " imports " + from + ", not a file of the site's");
      visit(path.resolve(path.dirname(file), from));
    }
  };
  visit(path.join(web, entry));
  return seen;
}

const first = reached("page/app.js");
const later = reached("page/later.js");
const shared = [...first].filter((name) => later.has(name));
expect(shared.length > 0 && shared.every((name) => name.startsWith("builders/")),
  "page.js and later.js share builders alone: " + shared.join(", "));
expect(!first.has("page/later.js") && !later.has("page/app.js"), "neither bundle imports the other's entry");

const pageModules = fs.readdirSync(path.join(web, "page")).filter((name) => name.endsWith(".js") && name !== "scripted.js")
  .map((name) => "page/" + name);
const orphans = pageModules.filter((name) => !first.has(name) && !later.has(name));
expect(orphans.length === 0, "every module of the page's is in page.js or later.js: " + orphans.join(", "));

const worker = reached("worker/typed_worker.js");
expect([...worker].every((name) => name === "worker/typed_worker.js" || name.startsWith("builders/")),
  "the worker imports builders alone: " + [...worker].join(", "));

for (const name of new Set([...first, ...later, ...worker])) {
  const text = fs.readFileSync(path.join(web, name), "utf8").replace(/^\s*\/\/.*$/gm, "");
  const globals = Array.from(text.matchAll(/\b(?:window|self|globalThis)\.(Integrate\w*)/g), (m) => m[1]);
  const others = globals.filter((global) => !BOUNDARIES.includes(global));
  expect(others.length === 0, name + " reaches no other module by a global: " + others.join(", "));
}

console.log(failures.length ? failures.length + " failed" : "page.js, later.js and the worker's script share builders alone, " +
  "and no module is reached by a global");
process.exit(failures.length ? 1 : 0);
