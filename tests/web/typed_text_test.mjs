// The typed module's boundary for text, under Node.js, through the one
// function that hands f, a and b over (web/builders/typed_problem.js): a zero byte,
// a lone surrogate and a text of any length are refused with words and
// their column, and none of them leaves the module unable to read the
// next f; an integral that no digit settles is never shown as 0; and f is
// shown as mathematics from the tree the module's reader built.
//
//   node typed_text_test.mjs SITE
import fs from "fs";
import { createRequire } from "module";
import path from "path";
import * as typedProblem from "../../web/builders/typed_problem.js";
import { ask } from "../../web/builders/answers.js";
import * as mathml from "../../web/builders/mathml.js";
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
    // The rules run, and no error is measured against it.
    const file = ask(module, "typed_method_result", 2);
    const rows = (file.file ?? "").split("\n").filter((line) => /^\d/.test(line));
    expect((file.unmeasured ?? "").startsWith("No digit of the integral is settled") && rows.length === 13 &&
      rows.every((line) => / \tnot computed $/.test(line)), "no method is measured against it: " + JSON.stringify(file).slice(0, 300));
  }

  // f as mathematics, from the tree the module's reader built: ^ to the
  // right and above a minus sign, the parentheses as typed; as MathML, and
  // as one line of text. A text refused has no tree and is shown as typed.
  const treeOf = (f) => set(f).tree;
  const mrow = (...parts) => "<mrow>" + parts.join("") + "</mrow>";
  const mo = (sign) => "<mo>" + sign + "</mo>";
  const mi = (name) => "<mi>" + name + "</mi>";
  const mn = (digits) => "<mn>" + digits + "</mn>";
  const math = (content) => '<math display="inline" displaystyle="true">' + content + "</math>";
  const msup = (base, power) => "<msup>" + base + power + "</msup>";
  for (const [text, want, line] of [
    ["4/(1+x*x)", math("<mfrac>" + mn("4") + mrow(mn("1"), mo("+"), mrow(mi("x"), mo("\u22c5"), mi("x"))) + "</mfrac>"),
      "4/(1 + x\u00b7x)"],
    ["-x^2", math(mrow(mo("\u2212"), msup(mi("x"), mn("2")))), "\u2212x\u00b2"],
    ["2^3^2", math(msup(mn("2"), msup(mn("3"), mn("2")))), "2^(3\u00b2)"],
    ["exp(-x^2)", math(mrow(mi("exp"), mo("\u2061"), mo("("), mrow(mo("\u2212"), msup(mi("x"), mn("2"))), mo(")"))),
      "exp(\u2212x\u00b2)"],
    ["x - 1", math(mrow(mo("("), mrow(mi("x"), mo("\u2212"), mn("1")), mo(")"))), "x \u2212 1"],
    [" sqrt( x ) ^ 3", math(msup(mrow(mo("("), "<msqrt>" + mi("x") + "</msqrt>", mo(")")), mn("3"))), "(\u221a(x))\u00b3"],
    ["abs(pi*x)", math(mrow(mo("|"), mrow(mi("\u03c0"), mo("\u22c5"), mi("x")), mo("|"))), "|\u03c0\u00b7x|"],
    ["1.5e-3", math(mrow(mn("1.5"), mo("\u00d7"), msup(mn("10"), mn("\u22123")))), "1.5e-3"],
    ["cbrt(x)^2", math(msup(mrow(mo("("), "<mroot>" + mi("x") + mn("3") + "</mroot>", mo(")")), mn("2"))), "(\u221b(x))\u00b2"],
    ["max(x, 1-x)", math(mrow(mi("max"), mo("\u2061"), mo("("), mi("x") + mo(",") + mrow(mn("1"), mo("\u2212"), mi("x")), mo(")"))),
      "max(x, 1 \u2212 x)"],
    ["if(x <= 0.3, 1, x)", math(mrow(mo("{"), "<mtable><mtr><mtd>" + mn("1") + "</mtd><mtd><mtext>if\u00a0</mtext>" +
      mrow(mi("x"), mo("\u2264"), mn("0.3")) + "</mtd></mtr><mtr><mtd>" + mi("x") + "</mtd><mtd><mtext>otherwise</mtext></mtd></mtr></mtable>")),
      "if(x \u2264 0.3, 1, x)"],
    ["ln(+x)", math(mrow(mi("ln"), mo("\u2061"), mo("("), mrow(mo("+"), mi("x")), mo(")"))), "ln(+x)"],
    ["2x", null, "2x"], ["sin x", null, "sin x"], ["(x", null, "(x"], ["1.2.3", null, "1.2.3"], ["foo(x)", null, "foo(x)"],
  ]) {
    const got = mathml.mathmlOf(treeOf(text));
    const shown = mathml.lineOf(treeOf(text), text);
    expect(got === want && shown === line, "f = '" + text + "' as mathematics: " + got + " and " + shown);
  }
  // Standing alone, a sum is one <math> a term, so that a line may break
  // between them, each sign spaced after it; anything else is as above.
  const sign = (text) => '<mo lspace="0" rspace="0.2222em">' + text + "</mo>";
  for (const [text, want] of [
    ["x - 1 + 2*x", [math(mi("x")), math(mrow(sign("\u2212"), mn("1"))), math(mrow(sign("+"), mrow(mn("2"), mo("\u22c5"), mi("x"))))].join(" ")],
    ["(x - 1)", math(mrow(mo("("), mrow(mi("x"), mo("\u2212"), mn("1")), mo(")")))],
    ["exp(-x^2)", mathml.mathmlOf(treeOf("exp(-x^2)"))],
  ]) {
    const got = mathml.mathmlOf(treeOf(text), true);
    expect(got === want, "f = '" + text + "' alone as mathematics: " + got);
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
