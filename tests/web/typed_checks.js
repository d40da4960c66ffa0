// The browser test's checks of a typed f: through the fields and through a
// link, 4/(1+x*x) on [0, 1] gives the files (shown and saved), the
// explorer's doubles, shapes and points, the tables of orders and errors, the
// pictures, its errors taken apart (against the test's own exact arithmetic
// up to n = 256, and adding up to the true error at every n), and the digits
// of pi; a refused f or end shows its message beside its field and leaves
// the function shown, the status no longer alarmed once a function is
// computed; a link that cannot be read its fields and why, and no integral;
// 1/sqrt(x) runs the mid-point rule, while the trapezoid says that
// f(0) is infinite and draws and plots nothing; sqrt(x) shows Simpson's order
// 1.5; x^3 is integrated exactly by Simpson's rule, in 50 digits and in
// doubles; 1e12*(sqrt(x)-2/3)+1 stops Romberg at its row limit, and the page says
// so; the back button walks back through the functions; a link to a typed f
// at 320 px moves nothing as it comes; opened from a file,
// the page says how to serve it. The time to each step, the errors taken
// apart included, and the longest task meanwhile are reported, not checked.
"use strict";

const path = require("path");
const exact = require("./exact.js");
const read = require("./read_page.js");
const pictures = require("./pictures.js");
const { expect, openPage, watchedPage, settle, click, press, lastSaved, axe } = require("./harness.js");
const { typedModule, checkFair, checkAdaptive } = require("./fair_checks.js");

// The function typed: its integral over [0, 1] is pi, whose nearest double
// is Math.PI. With f made of + - * / alone, the test's doubles are the
// module's, bit for bit.
const TYPED = { f: "4/(1+x*x)", a: "0", b: "1", at: (x) => 4 / (1 + x * x) };
const SAMPLE_NS = [2, 6, 100, 200, 8192];
const EXACT_UP_TO = 256; // past it, exact sums of 4/(1 + x^2) take too long

// The test's own numbers for 4/(1+x*x): f'(1) - f'(0) = -2, and f'''(1) =
// f'''(0), so that Simpson's n^-4 term vanishes and its guide shows a slope.
function typedTruth() {
  const splits = {};
  for (const rule of [1, 2, 3]) {
    for (const n of pictures.SWEEP_NS.filter((n) => n <= EXACT_UP_TO)) {
      splits[rule + ":" + n] = exact.split(exact.quarterCircle, rule, n, exact.value(rule, TYPED.at, 0, 1, n));
    }
  }
  const terms = exact.leadingTerms(1, -2, 0);
  // f'' = 8(3x^2 - 1)/(1 + x^2)^3 and f'''' = 96(5x^4 - 10x^2 + 1)/(1 + x^2)^5
  // are largest in size at 0: 8 and 96. f falls on [0, 1], on every panel.
  return { exact: Math.PI, value: (rule, n) => exact.value(rule, TYPED.at, 0, 1, n), split: (rule, n) => splits[rule + ":" + n] || null,
    terms: { midpoint: terms.midpoint, trapezoid: terms.trapezoid, simpson: null }, f: TYPED.at, a: 0, b: 1,
    printed: (rule) => pictures.SWEEP_NS.map((n) => [n, Math.abs(exact.value(rule, TYPED.at, 0, 1, n) - Math.PI).toFixed(8)]),
    maxima: { 2: 8, 4: 96 }, monotone: -1, panelsProven: true, sum: (kind, n) => exact.riemann(kind, TYPED.at, 0, 1, n) };
}

// A sweep file as the program prints it (%.8f is the correctly rounded
// decimal, as toFixed), under the title and header of the model's file.
function sweepFile(modelFile, rule) {
  let text = modelFile.split("\n").slice(0, 3).join("\n") + "\n";
  for (const n of pictures.SWEEP_NS) {
    const value = exact.value(rule, TYPED.at, 0, 1, n);
    text += n + " \t" + value.toFixed(8) + " \t" + Math.abs(value - Math.PI).toFixed(8) + " \n";
  }
  return text;
}

// Waits until the page has got as far as mark (the count-th time).
const reached = (page, mark, count) => settle(page, mark + " (number " + count + ")",
  (mark, count) => performance.getEntriesByName(mark).length >= count, mark, count);
const typedReady = (page, count) => reached(page, "typed-ready", count);
const refused = (page, count) => reached(page, "typed-refused", count);

async function typeField(page, name, text) {
  await click(page, "#field-" + name, { clickCount: 3 });
  await page.evaluate((name) => { document.getElementById("field-" + name).value = ""; }, name);
  await page.type("#field-" + name, text);
}

// f, a and b typed, then Enter in the last field.
async function typeProblem(page, text) {
  for (const name of ["f", "a", "b"]) {
    await typeField(page, name, text[name]);
  }
  await page.focus("#field-b");
  await page.keyboard.press("Enter");
}

const fieldsShown = (page) => page.evaluate(() => ["f", "a", "b"].map((name) => document.getElementById("field-" + name).value));

async function typedExplorer(page, rule, n) {
  await click(page, "input[name=rule][value='" + rule + "']");
  await page.evaluate((n) => {
    const input = document.getElementById("n");
    input.value = String(n);
    input.dispatchEvent(new Event("input", { bubbles: true }));
  }, n);
  await settle(page, "the explorer at rule " + rule + ", n = " + n,
    (shown) => document.getElementById("geometry").dataset.shown === shown, rule + ":" + n);
  const state = await page.evaluate(read.explorerState);
  const picture = await page.evaluate(read.geometryPicture);
  return Object.assign(state, { picture, shapes: picture.rects.length + picture.polygons.length + picture.paths.length });
}

// Goes back until f changes: each step on the way shows the same f, with
// the rule its link names. Returns the f reached, and whether the steps on
// the way kept to their links.
async function backToAnother(page) {
  const from = await page.evaluate(() => document.getElementById("field-f").value);
  const walked = [];
  for (let step = 0; step < 20; step++) {
    const search = await page.evaluate(() => location.search);
    await page.goBack();
    await settle(page, "a step back", (search) => location.search !== search, search);
    const now = await page.evaluate(() => ({ search: location.search, f: document.getElementById("field-f").value,
      rule: document.querySelector("input[name=rule]:checked").value }));
    walked.push(now);
    if (now.f !== from) {
      break;
    }
  }
  const query = (step, name) => new URLSearchParams(step.search).get(name);
  const stayed = walked.slice(0, -1).every((step) => query(step, "f") === from && (query(step, "rule") || "9") === step.rule);
  return { f: walked[walked.length - 1].f, stayed, walked };
}

async function fileShown(page, method) {
  await press(page, "#methods button[data-method='" + method + "']");
  return page.evaluate((method) => {
    const section = document.getElementById("file-" + method);
    const pre = section.querySelector("pre");
    return { text: pre.hidden ? null : pre.textContent, refusal: section.querySelector(".refusal:not([hidden])")?.textContent };
  }, method);
}

// Where the fields put a message: the field's own, beside it.
const fieldMessages = (page) => page.evaluate(() => Object.fromEntries(["f", "a", "b"].map((name) => {
  const input = document.getElementById("field-" + name);
  const message = document.getElementById(name + "-message");
  return [name, { invalid: input.getAttribute("aria-invalid") === "true",
    described: (input.getAttribute("aria-describedby") || "").split(" ").includes(message.id),
    text: message.textContent, marked: message.classList.contains("invalid"),
    caret: message.querySelector(".caret-line")?.textContent ?? null }];
})));

const statusFailed = (page) => page.evaluate(() => document.getElementById("status").classList.contains("failed"));

// 4/(1+x*x): its files, explorer, pictures, tables and errors taken apart.
async function checkQuarterCircle(page, expected, truth, steps) {
  const query = new URL(page.url()).searchParams;
  expect(query.get("f") === TYPED.f && query.get("a") === TYPED.a && query.get("b") === TYPED.b,
    "typed f: the link holds f, a and b: " + page.url());
  const integral = await page.evaluate(() => document.getElementById("typed-integral").textContent);
  // f as mathematics in the heading, a fraction over 1 + x·x; the field as typed.
  const heading = await page.evaluate(() => {
    const fraction = document.querySelector("#typed-f math > mfrac");
    const [over, under] = fraction ? Array.from(fraction.children) : [];
    return { field: document.getElementById("field-f").value, over: over?.textContent, under: under?.textContent,
      stacked: fraction ? over.getBoundingClientRect().bottom <= under.getBoundingClientRect().top + 1 : false };
  });
  expect(heading.field === TYPED.f && heading.over === "4" && heading.under === "1+x\u22c5x" && heading.stacked,
    "typed f: the heading shows f as a fraction, drawn, and the field keeps what was typed: " + JSON.stringify(heading));
  const digits = (integral.match(/[0-9.]+/) || [""])[0];
  expect(digits.replace(".", "").length >= 30 && exact.PI_DIGITS.startsWith(digits.slice(0, -1)),
    "typed f: the integral is shown to 30 digits or more, those of pi: " + integral);
  for (const rule of [1, 2, 3]) {
    const name = "Result_" + rule + ".txt";
    const shown = await fileShown(page, rule);
    expect(shown.text === sweepFile(expected.files[name], rule), "typed f: " + name + " is the one computed here:\n" + shown.text);
    await press(page, "#file-" + rule + " button.save");
    const saved = await lastSaved(page);
    expect(saved && saved.text === shown.text, "typed f: " + name + " is saved as shown");
    for (const n of SAMPLE_NS) {
      const got = await typedExplorer(page, rule, n);
      const want = truth.value(rule, n);
      const label = "typed f, explorer, rule " + rule + ", n = " + n;
      expect(got.full !== undefined && Number(got.full) === want, label + ": the double is " + want + " (got " + got.full + ")");
      expect(steps.unsign(got.trueError) === steps.withSign(Math.PI - want), label + ": the true error, integral - value, " +
        steps.withSign(Math.PI - want) + ", with its sign: " + got.trueError);
      const bound = pictures.boundWrong(got.bound, pictures.RULES[rule - 1], n, truth);
      expect(bound === "", label + ": its proven bound beside its true error: " + got.bound + ": " + bound);
      const panels = rule === 2 ? n : n / 2;
      if (n <= 6) {
        pictures.checkGeometry(expect, got.picture, truth, rule, n, label);
      } else {
        expect(got.shapes === (panels <= 256 ? panels : 0), label + ": " + got.shapes + " shapes");
      }
    }
  }
  pictures.checkOrders(expect, await page.evaluate(read.orderTables), truth, "typed f, orders");
  const romberg = await fileShown(page, 4);
  const triangle = await page.evaluate(() => ({ rows: document.querySelectorAll("#romberg tbody tr").length,
    stop: document.getElementById("romberg-stop").textContent }));
  expect(romberg.text !== null && triangle.rows === romberg.text.split("\n").filter((line) => line !== "").length &&
    /tolerance/.test(triangle.stop), "typed f: Romberg's file, its triangle, and how it stopped: " + triangle.stop);

  // Its errors taken apart, when they come.
  await reached(page, "typed-split", 1);
  const timing = await page.evaluate(() => {
    const at = (name) => performance.getEntriesByName(name).pop()?.startTime;
    const long = window.__test.long;
    return { asked: at("typed-asked"), split: at("typed-split"),
      longest: long && Math.max(0, ...long.filter((task) => task.start >= at("typed-asked")).map((task) => task.duration)) };
  });
  console.log("typed f, cold: its errors taken apart " + (timing.split - timing.asked).toFixed(0) + " ms after Enter; " +
    "longest task on the page's thread from Enter on: " +
    (timing.longest === undefined ? "not reported by this browser" : timing.longest.toFixed(0) + " ms"));
  const convergence = await page.evaluate(read.logPicture, "convergence");
  pictures.checkConvergence(expect, convergence, truth, "n", "typed f, convergence");
  pictures.checkBounds(expect, convergence, await page.evaluate(read.orderTables), truth, "typed f, bounds");
  // The reasons are of this f: smooth, with f''' = -96x(x^2 - 1)/(1 + x^2)^4
  // 0 at both ends, so that Simpson's h^4 term vanishes and its error falls
  // faster; none calls it not smooth, or names another f.
  const guides = await page.evaluate(() => document.getElementById("guides-note").textContent);
  expect(/Simpson rule's error falls faster than n\u207b\u2074 here: that term is proportional to f\u2034\(b\) \u2212 f\u2034\(a\), and f\u2034 is 0 at both ends/
    .test(guides) && !/not smooth|kink|\u221ax|corner/.test(guides), "typed f: why Simpson's error falls faster, true of 4/(1+x*x): " + guides);
  await steps.checkSums(page, truth, "typed f, explorer");
  const split = await page.evaluate(read.logPicture, "split");
  pictures.checkSplitPicture(expect, split, truth, "n", "typed f, errors taken apart");
  pictures.checkErrorTable(expect, await page.evaluate(read.errorTable), truth, "typed f, every error");
  await press(page, "#save-csv");
  const csv = await lastSaved(page);
  pictures.checkCsv(expect, csv ? csv.text : "", truth, "typed f, saved CSV");
  // Its head: pi's digits, proven by ball arithmetic; its name: f and [0, 1].
  pictures.checkCsvHead(expect, csv ? csv.text : "", { f: TYPED.f, a: TYPED.a, b: TYPED.b,
    integral: new RegExp("^# integral = " + exact.PI_DIGITS.slice(0, 30).replace(".", "\\.") + "\\d* \\(\\d+ digits, proven\\)$"),
    holds: /sweeps/ }, "typed f, saved CSV");
  expect(csv && csv.name === "integrate-4_1_x_x-on-0-to-1-83cf94-sweeps.csv", "typed f: the CSV is named for f and [0, 1]: " +
    (csv && csv.name));
  // Past the n summed here exactly: truncation + rounding is the true error.
  const apart = pictures.csvRows(csv ? csv.text : "").slice(1).map((line) => line.split(",").map(Number))
    .filter(([, n, , , trueError, truncation, rounding]) => !(Math.abs(truncation + rounding - trueError) <= 4e-16));
  expect(csv && apart.length === 0, "typed f: at every n, truncation + rounding is the true error: " + apart.slice(0, 3).join(" | "));
  await axe(page, "a typed f");
}

async function typedChecks(browser, home, opts, expected, steps) {
  const truth = typedTruth();
  const { page, errors } = await openPage(browser, home, { instrumented: true });
  await settle(page, "the program's module", () => !document.querySelector("#methods button").disabled);

  // Through the fields: 4/(1+x*x) on [0, 1].
  await typeProblem(page, TYPED);
  await typedReady(page, 1);
  const timing = await page.evaluate(() => {
    const at = (name) => performance.getEntriesByName(name).pop()?.startTime;
    return { asked: at("typed-asked"), curve: at("typed-curve"), reference: at("typed-reference"), ready: at("typed-ready"),
      bounds: at("typed-bounds") };
  });
  // The proven bounds, from a cold start (the worker and its module loaded
  // for this f): measured and logged, not required, as a busy machine would
  // fail a time.
  console.log("typed f, cold: read and drawn " + (timing.curve - timing.asked).toFixed(0) + " ms, proven bounds " +
    (timing.bounds - timing.asked).toFixed(0) + " ms, reference " +
    (timing.reference - timing.asked).toFixed(0) + " ms, files, picture and explorer " +
    (timing.ready - timing.asked).toFixed(0) + " ms after Enter");
  await checkQuarterCircle(page, expected, truth, steps);
  // The fair comparison's other rules and adaptive Simpson, for this f.
  await settle(page, "typed f: the fair comparison's rules", () => performance.getEntriesByName("typed-fair").length > 0);
  const module = await typedModule(opts.site, TYPED);
  await checkFair(page, truth, module, "typed f");
  await checkAdaptive(page, truth, module, "1e-9", "typed f");

  // A refused f, and a refused end: each message beside its own field, and
  // nothing else changes.
  const before = page.url();
  await typeProblem(page, { f: "2x", a: "0", b: "1" });
  await refused(page, 1);
  let marks = await fieldMessages(page);
  expect(marks.f.invalid && marks.f.described && marks.f.marked && /2\*x/.test(marks.f.text) && !marks.a.invalid && !marks.b.invalid,
    "a refused f: its message, which suggests 2*x, is beside f(x): " + JSON.stringify(marks));
  // Column 2, the x that follows 2 with no operator: marked under it.
  expect(marks.f.caret === "2x\n ^" && marks.a.caret === null, "a refused f: a caret under its column 2: " +
    JSON.stringify(marks.f.caret));
  expect(page.url() === before, "a refused f leaves the link as it was");
  await axe(page, "a refused f");
  await typeProblem(page, { f: "x", a: "0", b: "1/0" });
  await refused(page, 2);
  marks = await fieldMessages(page);
  expect(marks.b.invalid && marks.b.described && marks.b.text !== "" && !marks.f.invalid && !marks.a.invalid,
    "an end that is not finite: its message is beside to: " + JSON.stringify(marks));
  const still = await typedExplorer(page, 3, 6);
  expect(Number(still.full) === truth.value(3, 6), "after the refusals, the explorer still runs 4/(1+x*x): " + still.full);
  expect(await statusFailed(page), "a refusal is said in the status as a failure");

  // 1/sqrt(x) from its example: the mid-point rule runs, the trapezoid says
  // that f(0) is not finite, and nothing is drawn or plotted for it; the
  // status is no longer alarmed.
  await click(page, "#presets button[data-f='1/sqrt(x)']");
  await typedReady(page, 2);
  expect(!(await statusFailed(page)), "after a refusal, a function computed clears the status's alarm");
  const midpoint = await typedExplorer(page, 1, 8);
  expect(Number.isFinite(Number(midpoint.full)) && midpoint.shapes === 4,
    "1/sqrt(x): the mid-point rule runs and draws its rectangles: " + midpoint.full + ", " + midpoint.shapes);
  const trapezoid = await typedExplorer(page, 2, 8);
  expect(trapezoid.full === undefined && trapezoid.value === "\u2014" && trapezoid.shapes === 0 &&
    trapezoid.picture.nodes.length === 0 && /\bx = 0\b/.test(trapezoid.note) && /f is \+\u221e/.test(trapezoid.note),
  "1/sqrt(x): the trapezoidal rule says that f(0) is infinite, and shows nothing: " + trapezoid.note);
  const refusal = await fileShown(page, 2);
  expect(refusal.text === null && /\bx = 0\b/.test(refusal.refusal || "") && /f is \+\u221e/.test(refusal.refusal || ""),
    "1/sqrt(x): Result_2.txt says why it was not written: " + JSON.stringify(refusal));
  await reached(page, "typed-split", 2);
  const plotted = await page.evaluate(() => ["midpoint", "trapezoid", "simpson"].map((key) =>
    document.querySelectorAll("#convergence [data-series=" + key + "] [data-n], #split [data-series=" + key + "] [data-n]").length));
  const summary = await page.evaluate(() => document.getElementById("split-summary").textContent);
  expect(plotted[0] > 0 && plotted[1] === 0 && plotted[2] === 0 && /trapezoidal: not computed/.test(summary),
    "1/sqrt(x): only the mid-point rule's errors are plotted, and taken apart: " + plotted + "; " + summary);
  await axe(page, "a rule that cannot run");

  // Back: through the views of 1/sqrt(x) (each rule and method chosen an
  // entry), to 4/(1+x*x), then through its views to the program's page.
  const walk = await backToAnother(page);
  expect(walk.stayed && walk.f === "4/(1+x*x)", "back: through the views of 1/sqrt(x), each as its link says, to 4/(1+x*x): " +
    JSON.stringify(walk.walked));
  await typedReady(page, 3);
  let fields = await fieldsShown(page);
  const back = await fileShown(page, 1);
  expect(fields.join(" ") === "4/(1+x*x) 0 1" && back.text === sweepFile(expected.files["Result_1.txt"], 1),
    "back: 4/(1+x*x) again, in the fields and the files: " + fields);
  const backHome = await backToAnother(page);
  expect(backHome.stayed, "back: through the views of 4/(1+x*x), each as its link says: " + JSON.stringify(backHome.walked));
  await settle(page, "back to the program's page",
    () => location.search === "" && document.querySelector("[data-show=program]").hidden === false);
  fields = await fieldsShown(page);
  const program = await fileShown(page, 1);
  expect(fields[0] === "0.2+25*x-200*x^2+675*x^3-900*x^4+400*x^5" && program.text === expected.files["Result_1.txt"],
    "back: the program's integral again: " + fields);
  expect(errors.length === 0, "typed f: no console error and no breach of the page's policy: " + errors.join("; "));
  const checked = errors.length;

  // The fair comparison says what happened where a method did not reach its
  // target: Romberg's own stop for exp(-x^2), and why it did not run at all
  // for 1/sqrt(x); that 1/(x - 0.3), whose values are finite at the nodes,
  // has no integral to measure against; and that adaptive Simpson's
  // loosest tolerance is past its evaluations for 1e20 e^x, whose
  // rounding alone is near 10^4.
  for (const [query, method, said] of [
    ["?f=exp(-x%5E2)&a=0&b=1", "Romberg", /^Rombergstopped by its 10\u207b\u2079 rule after 17 evaluations, error 2\.8e\u221210$/],
    ["?f=1%2Fsqrt(x)&a=0&b=1", "Romberg", /^Rombergnot computed: f is \+\u221e at x = 0, where Romberg's method needs it\.$/],
    ["?f=1%2F(x-0.3)&a=0&b=1", "Gauss\u2013Legendre, 2 points",
      /^Gauss\u2013Legendre, 2 pointsnot measured: no integral is known to measure its error against$/],
    ["?f=1e20*exp(x)&a=0&b=1", "adaptive Simpson",
      /^adaptive Simpsonnot computed: it reached its cap of 16384 evaluations of f without meeting even its loosest tolerance, 10\u207b\u00b9$/]]) {
    await page.goto(home + query, { waitUntil: "load" });
    await typedReady(page, 1);
    await settle(page, "the fair comparison of " + query, (method) => document.querySelector("[data-show=typed]").hidden === false &&
      Array.from(document.querySelectorAll("#fair-table tbody tr"))
        .some((tr) => tr.textContent.startsWith(method) && !/still being computed/.test(tr.textContent)), method);
    const shown = await page.evaluate((method) => Array.from(document.querySelectorAll("#fair-table tbody tr"), (tr) => tr.textContent)
      .find((text) => text.startsWith(method)), method);
    expect(said.test(shown), "the fair comparison of " + query + " says what " + method + " did: " + shown);
  }
  // Still 1e20 e^x: its integral, 1.72e20, lies in [2^67, 2^68), where the
  // doubles are 2^15 apart, far more than the target.
  const caption = await page.evaluate(() => document.querySelector("#fair-table caption").textContent);
  expect(/10\u221210 or less\. The doubles next to the integral are at least 32768 from it: only a value that is the integral's own double meets it$/
    .test(caption), "1e20 e^x: the fair comparison's caption says the target is below the doubles' spacing: " + caption);

  // Through a link, as typed by hand: "+" stays a plus.
  await page.goto(home + "?f=sqrt(x)&a=0&b=1", { waitUntil: "load" });
  await typedReady(page, 1);
  fields = await fieldsShown(page);
  const orders = await page.evaluate(() => Array.from(document.querySelectorAll("#orders table[data-series=simpson] tbody tr"),
    (row) => Number(row.querySelectorAll("td")[1].textContent)));
  expect(fields.join(" ") === "sqrt(x) 0 1" && orders.slice(-4).every((order) => Math.abs(order - 1.5) < 0.05),
    "a link to sqrt(x): its fields, and Simpson's order of 1.5: " + orders.slice(-4));
  // Its f'' and f'''' are unbounded at 0: every bound is infinite, and the
  // page says why, and why the rules still converge.
  const unbounded = await page.evaluate(() => ({ note: document.getElementById("guides-note").textContent,
    cells: Array.from(document.querySelectorAll("#orders td:nth-child(5)"), (td) => td.textContent),
    lines: document.querySelectorAll("#convergence .bound").length }));
  // Said once for the rules that share a reason, and why they still
  // converge once, true of sqrt(x): bounded at 0, an end of the interval.
  const infinite = [/The mid-point and trapezoidal rules' bounds are infinite: no finite bound of f\u2033 can be proven near x = 0\./,
    /The Simpson rule's bound is infinite: no finite bound of f\u2057 can be proven near x = 0\./].filter((said) => said.test(unbounded.note));
  expect(infinite.length === 2 && (unbounded.note.match(/f itself stays bounded there, so the rules still converge/g) || []).length === 1 &&
    !/inside the interval|improper/.test(unbounded.note) && unbounded.lines === 0 &&
    unbounded.cells.length > 0 && unbounded.cells.every((cell) => cell === "\u221e"),
  "sqrt(x): each rule's bound is infinite, said with where and why it still converges, and no bound is drawn: " +
    JSON.stringify(unbounded));
  // x^3: Simpson's rule is exact, in 50 digits and in doubles: no error of
  // its is plotted, and the page says so.
  await page.goto(home + "?f=x%5E3&a=0&b=1", { waitUntil: "load" });
  await reached(page, "typed-split", 1);
  const cubic = await page.evaluate(() => ({ plotted: document.querySelectorAll("#split [data-series=simpson] [data-n]").length,
    said: document.querySelector("#split-summary [data-series=simpson]").textContent }));
  expect(cubic.plotted === 0 && /exact/.test(cubic.said), "x^3: Simpson's rule is exact, and nothing of it is plotted: " +
    JSON.stringify(cubic));
  await page.goto(home + "?f=" + encodeURIComponent("4/(1+x*x)").replace("%2B", "+") + "&a=0&b=1", { waitUntil: "load" });
  await typedReady(page, 1);
  expect((await fileShown(page, 3)).text === sweepFile(expected.files["Result_3.txt"], 3),
    "a hand-made link to 4/(1+x*x), with a plain +, gives its files");

  // Romberg stopped at its row limit: each column's error falls as h^1.5,
  // from 10^12, and never to 10^-9, about an integral of 1.
  await page.goto(home + "?f=" + encodeURIComponent("1e12*(sqrt(x)-2/3)+1") + "&a=0&b=1", { waitUntil: "load" });
  await typedReady(page, 1);
  await fileShown(page, 4);
  const stop = await page.evaluate(() => document.getElementById("romberg-stop").textContent);
  expect(/stopped at row \d+, its limit/.test(stop) && /not a converged value/.test(stop),
    "1e12*(sqrt(x)-2/3)+1: Romberg says that it stopped at its limit: " + stop);

  // Links no input may turn against the page: a zero byte that would hide
  // the rest of f, an integral that no digit settles (0.7628, by the 318
  // half-periods), and values near the largest double that the pictures'
  // axes must keep finite. None logs an error.
  const errorsBefore = errors.length;
  await page.goto(home + "?f=x%00%5E2%2B1&a=0&b=1", { waitUntil: "load" });
  await refused(page, 1);
  marks = await fieldMessages(page);
  expect(marks.f.invalid && /U\+0000/.test(marks.f.text), "a zero byte in f is refused, not read as x: " + JSON.stringify(marks));
  await page.goto(home + "?f=" + encodeURIComponent("sqrt(abs(sin(999*x)))") + "&a=0&b=1", { waitUntil: "load" });
  await reached(page, "typed-reference", 1);
  const unsettled = await page.evaluate(() => ({ integral: document.getElementById("typed-integral").textContent,
    note: document.getElementById("typed-note").textContent }));
  const [, shown, within] = /= (\S+) \u00b1 (\S+)/.exec(unsettled.integral) || [];
  expect(shown !== undefined && Math.abs(Number(shown) - 0.762777096419) <= Number(within) && /no digit of it is settled/.test(unsettled.note),
    "sqrt(abs(sin(999*x))): no digit settled, shown with its error and never as 0: " + JSON.stringify(unsettled));
  // The explorer's rule runs, and measures nothing against that midpoint.
  await settle(page, "the explorer's value without a settled integral", () =>
    document.getElementById("rule-value").dataset.n === "8" && document.getElementById("geometry-note").textContent !== "");
  const explored = await page.evaluate(() => ({ value: document.getElementById("rule-value").textContent,
    trueError: document.getElementById("rule-true-error").textContent, estimate: document.getElementById("rule-estimate").textContent,
    note: document.getElementById("geometry-note").textContent }));
  expect(/^0\.\d{8}$/.test(explored.value) && explored.trueError === "\u2014" && explored.estimate === "\u2014" &&
    /^Its error is not computed: No digit of the integral is settled/.test(explored.note),
    "sqrt(abs(sin(999*x))): the explorer's value, and no error against an integral that settles no digit: " + JSON.stringify(explored));
  // A link whose f is past the reader's limit (within what the test's
  // server takes in a request line): refused as too long, and the status
  // quotes it short, as a screen reader would speak it.
  await page.goto(home + "?f=" + "x+".repeat(3000) + "x&a=0&b=1", { waitUntil: "load" });
  await refused(page, 1);
  marks = await fieldMessages(page);
  const status = await page.evaluate(() => document.getElementById("status").textContent);
  expect(/longer than 1000 characters/.test(marks.f.text) && status.length < 400,
    "a link's f of 6001 characters: refused as too long, the status short: " + marks.f.text + "; " + status.length);
  for (const query of ["?f=x&a=1e308&b=1.7e308", "?f=1e308*x&a=0&b=10"]) {
    await page.goto(home + query, { waitUntil: "load" });
    await reached(page, "typed-split", 1);
  }
  expect(errors.length === errorsBefore, "hostile links: no console error: " + errors.slice(errorsBefore).join("; "));

  // A link that cannot be read shows no integral, neither the program's nor
  // another: its f, a and b in their fields, the one at fault marked, and
  // the link left as it was. An example asked for then is shown.
  const unread = () => page.evaluate(() => ({ search: location.search, status: document.getElementById("status").textContent,
    fields: ["f", "a", "b"].map((name) => document.getElementById("field-" + name).value),
    shown: [...document.querySelectorAll(".formula, main > section")].filter((element) => element.offsetParent !== null).length }));
  await page.goto(home + "?f=2x&a=0&b=1", { waitUntil: "load" });
  await refused(page, 1);
  marks = await fieldMessages(page);
  let fallback = await unread();
  expect(marks.f.invalid && /2\*x/.test(marks.f.text) && fallback.shown === 0 && fallback.search === "?f=2x&a=0&b=1" &&
    fallback.fields.join() === "2x,0,1" && /link/.test(fallback.status) && await statusFailed(page),
  "a link whose f cannot be read: its message beside f(x), its fields, and no integral: " + JSON.stringify(fallback));
  await page.goto(home + "?f=sin(x)&a=0", { waitUntil: "load" });
  await settle(page, "a link that gives no b", () => document.body.classList.contains("unread"));
  marks = await fieldMessages(page);
  fallback = await unread();
  expect(marks.b.invalid && !marks.f.invalid && fallback.shown === 0 && fallback.fields.join() === "sin(x),0," &&
    /gives no b/.test(fallback.status), "a link that gives no b: b marked, f and a in their fields, and no integral: " +
    JSON.stringify(fallback));
  await click(page, "#presets button[data-f='sin(x)']");
  await reached(page, "typed-curve", 1);
  fallback = await unread();
  expect(fallback.shown > 0, "after a link that cannot be read, an example asked for is shown: " + JSON.stringify(fallback));
  expect(errors.length === checked, "typed f's links: no console error and no breach of the page's policy: " +
    errors.slice(checked).join("; "));
  await page.close();

  // On a phone, a typed f through a link replaces the program's page without
  // moving it (where the browser reports layout shifts).
  const { page: phone, errors: phoneErrors } = await openPage(browser,
    home + "?f=" + encodeURIComponent("exp(-x^2)") + "&a=0&b=1", { width: 320, height: 844, instrumented: true });
  await reached(phone, "typed-split", 1);
  const moved = await phone.evaluate(() => window.__test);
  if (moved.shiftMeasured) {
    console.log("a typed f through a link at 320 px: layout shift " + moved.shift.toFixed(4));
    expect(moved.shift <= 0.01, "a typed f through a link at 320 px shifts the layout by " + moved.shift.toFixed(4));
  }
  expect(phoneErrors.length === 0, "a typed f through a link at 320 px: no console error and no breach of the page's " +
    "policy: " + phoneErrors.join("; "));
  await phone.close();

  // Opened from a file: the way to serve it, in words.
  const { page: local, errors: localErrors } = await watchedPage(browser);
  await local.goto("file://" + path.resolve(opts.site, "index.html"), { waitUntil: "load" });
  const said = await local.evaluate(() => document.getElementById("status").textContent);
  console.log("opened from a file, the page says: " + said);
  expect(/python3 -m http\.server/.test(said) && !/Failed to fetch/.test(said),
    "opened from a file, the page says how to serve it");
  expect(localErrors.length === 0, "opened from a file: no console error and no breach of its policy: " + localErrors.join("; "));
  await local.close();
}

module.exports = { typedChecks };
