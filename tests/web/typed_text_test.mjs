// The typed module's boundary for text, under Node.js, through the one
// function that hands f, a and b over (web/builders/typed_problem.js): a zero byte,
// a lone surrogate and a text of any length are refused with words and
// their column, and none of them leaves the module unable to read the
// next f; an integral that no digit settles is never shown as 0.
//
//   node typed_text_test.mjs SITE
import fs from "fs";
import { createRequire } from "module";
import path from "path";
import * as typedProblem from "../../web/builders/typed_problem.js";
import { ask } from "../../web/builders/answers.js";
import { failures, expect } from "./harness.js";

// The module Emscripten writes is CommonJS.
const require = createRequire(import.meta.url);


async function main() {
  const site = process.argv[2];
  const create = require(path.resolve(site, "typed.js"));
  const module = await create({ wasmBinary: fs.readFileSync(path.resolve(site, "typed.wasm")) });
  const set = (f, a = "0", b = "1") => typedProblem.set(module, { f, a, b });
  const reference = () => ask(module, "typed_reference");
  const accepted = (f, a, b, integral) => {
    const refusal = set(f, a, b);
    const got = reference();
    expect(refusal.refused === undefined && got.settled && Math.abs(got.double - integral) < 1e-12,
      f + " on [" + a + ", " + b + "] is read and integrates to " + integral + ": " + JSON.stringify([refusal, got]));
  };
  const long = "x+".repeat(800000) + "x";
  const refusals = [
    // [f, a, b, field, a part of the message]
    ["x\u0000^2+1", "0", "1", "f", "Column 2: control character U+0000 cannot be read"],
    ["x", "0\u00001", "1", "a", "Column 2: control character U+0000"],
    ["x", "0", "1\u0000", "b", "Column 2: control character U+0000"],
    ["x\ud800", "0", "1", "f", "Column 2: U+D800 cannot be read: it is half of a UTF-16 surrogate pair"],
    ["\udc00x", "0", "1", "f", "Column 1: U+DC00 cannot be read"],
    ["x\u202e+1", "0", "1", "f", "Column 2: U+202E cannot be read: it is an invisible control of the text's direction"],
    [long, "0", "1", "f", "longer than 1000 characters"],
    ["x", "1".repeat(1600000), "2", "a", "longer than 1000 characters"],
    ["x", "0", "inf", "b", "The rules need a finite interval"],
    ["x", "-\u221e", "0", "a", "The rules need a finite interval"],
  ];
  for (const [f, a, b, field, part] of refusals) {
    const refusal = set(f, a, b);
    const message = refusal.refused ?? "";
    expect(refusal.field === field && message.includes(part) && !/[\u0000\u202e\ud800-\udfff]/.test(message),
      JSON.stringify([f.slice(0, 12), a.slice(0, 12), b]) + " is refused in " + field + " with '" + part + "': " +
      JSON.stringify(refusal).slice(0, 200));
    // The next f is read and computed as typed.
    accepted("x^2+1", "0", "1", 4 / 3);
  }
  // A pair of surrogates is one character, read as such: refused by name.
  const pair = set("x\ud835\udc65");
  expect((pair.refused ?? "").includes("(U+1D465)"), "a whole pair is one character: " + JSON.stringify(pair));

  // No digit settled: the value with its distance, never 0, and no method
  // measured against it.
  set("sqrt(abs(sin(999*x)))");
  const wide = reference();
  const integral = 0.762777096419; // over the 318 half-periods
  expect(wide.refused !== undefined || (wide.settled ? wide.count > 0 : wide.text !== "0") &&
    Math.abs(Number(wide.text) - integral) <= Number(wide.within),
    "sqrt(abs(sin(999*x))) on [0, 1] claims only what holds of " + integral + ": " + JSON.stringify(wide));
  if (wide.refused === undefined && !wide.settled) {
    const file = ask(module, "typed_method_result", 2);
    expect((file.refused ?? "").startsWith("No digit of the integral is settled"),
      "no method is measured against it: " + JSON.stringify(file));
  }

  if (failures.length > 0) {
    console.log(failures.length + " checks of the typed module's text failed");
    process.exit(1);
  }
  console.log("the typed module's text boundary holds");
}

main().catch((error) => {
  console.log(error.stack || String(error));
  process.exit(1);
});
