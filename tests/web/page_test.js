// The browser edition in a real browser, Debian's chromium or firefox-esr,
// driven through puppeteer-core (DevTools for Chromium, WebDriver BiDi for
// Firefox), against the independent model and the test's own numbers.
//
//   node page_test.js --browser chromium|firefox --site DIR --screenshots DIR
//                     [--html-checker] [--offline] -- PYTHON MODEL-SCRIPT [MODEL-OPTION...]
//
// With --offline, every check runs on the page in one file instead
// (integrate-offline.html, copied alone into a folder of its own and opened
// from file://, the page as built with its scripts taken out of a copy of
// it), which must ask for nothing beyond itself; the checks that concern
// what a server hands out (the first view's bytes, a module that does not
// arrive) are the served page's alone.
//
// The expectations come from the model (reference_results.py page, with the
// target's pow through MODEL-OPTIONs): the files and the program's doubles;
// and from this test's own arithmetic (exact.js): the true errors, ratios and
// orders from those doubles, each error taken apart into truncation and
// rounding in exact rational arithmetic, the rules' leading terms from f's
// derivatives, and the rules' nodes and sums in doubles. Checks:
// - the page as built, with no script at all (served without its scripts,
//   as with JavaScript off): its files are the model's; the Romberg
//   triangle's entries sit in their columns under their panels, 2^(k-1); the
//   convergence picture's markers sit at their n on a logarithmic axis and at
//   their errors (printed: the file's column; true: against 3076/1875), its
//   guides are the rules' own leading terms, its level line at the
//   reference's offset; the errors taken apart are the test's own, with each
//   rule's best n marked; the tables of orders (ratio e(n/2)/e(n), order,
//   grey rows where rounding is a tenth of truncation) and of signed errors
//   are the test's; every button says that it is off; the first view, what
//   the browser fetches before the load event, within 150 KB;
// - with the scripts: each method chosen from the keyboard runs again in the
//   module, shows and saves the model's file, and chooses its rule in the
//   explorer; the pictures and tables drawn again are checked as above, with
//   n and with evaluations of f across; the explorer's doubles at n = 2, 6,
//   100, 200 and 8192 are the model's, with the errors' signs, its shapes'
//   corners and the points it marks at the nodes, the region past the drawn
//   shapes, its values in a polite live region; an unusable n is refused
//   with its own reason, and the picture cleared; the node-by-node table
//   adds up, bit for bit, to the explorer's double; the sweeps' CSV, the
//   pictures as SVG and PNG are saved; every series 3:1 on white;
// - at 320, 390, 768 and 1280 px: no sideways scroll of the page, SVG text of
//   11 px or more, nothing clipped without a focusable scroller with a
//   shadow for a cue, every table of orders whole, nothing moved by a change
//   of rule or n; at 390 the first screen shows a result; printed, on A4's
//   width, the chosen file, pictures and tables whole;
// - axe-core: no violation, best practices included, in each state and
//   width; the chosen method marked in forced colours (where the driver
//   can emulate them); no console error; no layout shift (where the browser
//   reports them); a module that does not arrive is reported in words;
// - a typed f (typed_checks.js), and at its limits (typed_limits.js):
//   values not finite, huge intervals, Romberg's stop, a worker ended for a
//   new f, a computation stopped at its time bound;
// - with --html-checker, the Nu HTML checker: no error or warning on the
//   page and its stylesheet.
// Exits 77 (skipped) where the browser or the tools are missing.
"use strict";

const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const url = require("url");
const { execFile, execFileSync, spawnSync } = require("child_process");
const { promisify } = require("util");
const exact = require("./exact.js");
const fairModel = require("./fair_model.js");
const read = require("./read_page.js");
const pictures = require("./pictures.js");
const { TOOLS, toolsMissing } = require("./tools.js");
const { BROWSERS, BREACH, failures, expect, launch, openPage, watchedPage, settle, click, press, lastSaved, lastSavedBytes,
  axe } = require("./harness.js");
const { typedChecks } = require("./typed_checks.js");
const { typedModule, checkFair, checkAdaptive } = require("./fair_checks.js");
const { typedLimits } = require("./typed_limits.js");

const SKIPPED = 77;
// What the default page loads before it is shown, then after it (the
// explorer's drawing, the figures' saving, the program's module), and what
// only a typed f loads.
const FIRST_VIEW = ["index.html", "page.js", "scripted.js", "style.css"];
const LATER = ["integrate.js", "integrate.wasm", "later.js", "program_fair.js"];
const TYPED_FILES = ["typed.js", "typed.wasm", "typed_worker.js"];
const PAGE_FILES = [...FIRST_VIEW, ...LATER, ...TYPED_FILES].sort();
// The page in one file, beside them.
const OFFLINE_FILE = "integrate-offline.html";
const PAGE_LIMIT = 150 * 1024;
const WIDTHS = [320, 390, 768, 1280];
const SAMPLE_NS = [2, 6, 100, 200, 8192];
// The explorer's own rules and the n each is checked at (render.PAGE_RULES):
// its fewest, a small n whose shapes are counted, and one past the shapes
// drawn one by one.
const PAGE_RULE_NS = { 9: [1, 8, 300], 10: [3, 6, 900], 11: [4, 8, 1200], 12: [2, 5, 601], 21: [1, 8], 22: [2, 8],
  23: [4, 100], 24: [3], 25: [1, 40] };
const SUM_NS = [2, 8, 100, 8192];
const DRAWN_PANELS = 256;
// Unusable n, each with the words its refusal must have: an odd n, that
// Simpson's rule and the program's mid-point rule both take the
// sub-intervals in pairs.
const UNUSABLE_NS = [["3", /\bodd\b/, /Simpson's 1\/3 rule fits a parabola to each pair/], ["0", /outside/, /2 to 8192/],
  ["8194", /outside/, /2 to 8192/], ["", /no n/, /even whole number/], ["-4", /whole number/, /digits/],
  ["2.5", /whole number/, /digits/], ["1e3", /whole number/, /digits/]];

// The program's integrand, 0.2 + 25x - 200x^2 + 675x^3 - 900x^4 + 400x^5 on
// [0, 0.8], and its derivatives' changes over the interval for the leading
// terms: f'(0.8) - f'(0) = -48, f'''(0.8) - f'''(0) = -1920.
const PROGRAM = { coefficients: ["0.2", "25", "-200", "675", "-900", "400"], a: 0, b: 0.8, exact: 3076 / 1875,
  reference: 1.64053334, terms: exact.leadingTerms(0.8, -48, -1920) };

function skip(reason) {
  console.log("skipped: " + reason);
  process.exit(SKIPPED);
}

function options() {
  const all = process.argv.slice(2);
  const split = all.indexOf("--");
  const args = split >= 0 ? all.slice(0, split) : all;
  const model = split >= 0 ? all.slice(split + 1) : [];
  const value = (name) => {
    const i = args.indexOf(name);
    return i >= 0 ? args[i + 1] : undefined;
  };
  return { browser: value("--browser"), site: value("--site"), screenshots: value("--screenshots"),
    model, htmlChecker: args.includes("--html-checker"), offline: args.includes("--offline") };
}

// Serves DIR under /integrate/ (a sub-path, as a static host might); the
// same page without its module under /no-module/; and the page as built
// with no script at all under /plain/; each file with the policy header
// the documentation gives a host. Each file served is recorded.
const served = [];
// The page without its scripts, as with JavaScript off.
const withoutScripts = (html) => html.replace(/<script(?![^>]*application\/json)[^>]*>[^]*?<\/script>/g, "");

function serve(dir, policy) {
  const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
    ".wasm": "application/wasm" };
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, "http://localhost");
    const match = /^\/(integrate|no-module|plain)\/([a-z_.]*)$/.exec(url.pathname);
    const name = match && (match[2] || "index.html");
    if (!match || !PAGE_FILES.includes(name) || (match[1] === "no-module" && name === "integrate.wasm") ||
        (match[1] === "plain" && name.endsWith(".js"))) {
      response.writeHead(404).end();
      return;
    }
    served.push(name);
    let body = fs.readFileSync(path.join(dir, name));
    if (match[1] === "plain" && name === "index.html") {
      body = withoutScripts(body.toString("utf8"));
    }
    const policed = policy ? { "Content-Security-Policy": policy } : {};
    response.writeHead(200, { "Content-Type": types[path.extname(name)], ...policed });
    response.end(body);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// ---- The test's own numbers for the program's integral --------------------------

function programTruth(expected) {
  const polynomial = exact.polynomial(PROGRAM.coefficients, String(PROGRAM.b));
  const value = (rule, n) => Number(expected.samples[rule + ":" + n].value);
  const splits = {};
  for (const rule of [1, 2, 3]) {
    for (const n of pictures.SWEEP_NS) {
      splits[rule + ":" + n] = exact.split(polynomial, rule, n, value(rule, n));
    }
  }
  const fileRows = (rule) => expected.files["Result_" + rule + ".txt"].split("\n").slice(3).filter((line) => line.trim() !== "")
    .map((line) => line.trim().split(/\s+/)).map(([n, , error]) => [Number(n), error]);
  // max|f''| and max|f''''| on [0, 0.8] are at 0: f'' = -400 + 4050x -
  // 10800x^2 + 8000x^3 and f'''' = -21600 + 48000x. f turns inside [0, 0.8].
  return { exact: PROGRAM.exact, value, split: (rule, n) => splits[rule + ":" + n], terms: PROGRAM.terms, f: polynomial.double,
    a: PROGRAM.a, b: PROGRAM.b, printed: fileRows, offset: PROGRAM.reference - PROGRAM.exact, maxima: { 2: 400, 4: 21600, 6: 0 },
    monotone: 0, panelsProven: false, sum: (kind, n) => Number(expected.samples[kind + 4 + ":" + n].value) };
}

// ---- The page as built ------------------------------------------------------

function decode(html) {
  return html.replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&quot;/g, '"').replace(/&amp;/g, "&");
}

function checkBuiltFiles(site, expected) {
  const names = fs.readdirSync(site).sort();
  expect(JSON.stringify(names) === JSON.stringify([...PAGE_FILES, OFFLINE_FILE].sort()),
    "the site holds the page's files alone, and the page in one file: " + names);
  console.log("the page in one file, " + OFFLINE_FILE + ": " + fs.statSync(path.join(site, OFFLINE_FILE)).size + " bytes");
  const bytes = (names) => names.reduce((sum, name) => sum + fs.statSync(path.join(site, name)).size, 0);
  console.log("the page's first view: " + bytes(FIRST_VIEW) + " bytes; with what comes after it is shown: " +
    bytes([...FIRST_VIEW, ...LATER]) + "; the typed f's files: " + bytes(TYPED_FILES));
  const html = fs.readFileSync(path.join(site, "index.html"), "utf8");
  for (const method of [1, 2, 3, 4]) {
    const name = "Result_" + method + ".txt";
    const found = new RegExp('id="file-' + method + '"[^]*?<pre[^>]*>([^]*?)</pre>').exec(html);
    expect(found && decode(found[1]) === expected.files[name], "built page: " + name + " is the model's");
  }
}

// The policies. The header the documentation gives a host is the served
// page's own, in its meta element, with the frames that may hold it, which
// a meta element cannot say. The page in one file takes nothing from
// beyond itself, and allows its own scripts alone, each by its SHA-256 (the
// browser checks that each is the script's), and its worker's Blob.
// Returns the header.
const DOCUMENTATION = path.join(__dirname, "..", "..", "docs", "browser-edition.md");
const metaPolicy = (html) => (/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/.exec(html) || [])[1];

function checkPolicies(site) {
  const header = (/^ *Content-Security-Policy: (.*)$/m.exec(fs.readFileSync(DOCUMENTATION, "utf8")) || [])[1];
  const served = metaPolicy(fs.readFileSync(path.join(site, "index.html"), "utf8"));
  const framed = served !== undefined && header !== undefined && header.startsWith(served + "; ") ?
    header.slice(served.length + 2) : "";
  expect(/^frame-ancestors [^;]+$/.test(framed), "the header the documentation gives is the page's policy, " + served +
    ", with frame-ancestors: " + header);
  const offline = metaPolicy(fs.readFileSync(path.join(site, OFFLINE_FILE), "utf8")) || "";
  const directives = Object.fromEntries(offline.split("; ").map((directive) => directive.split(" "))
    .map(([name, ...sources]) => [name, sources]));
  const scripts = directives["script-src"] || [];
  expect(String(directives["default-src"]) === "'none'" && scripts.includes("'wasm-unsafe-eval'") &&
    scripts.filter((source) => /^'sha256-[A-Za-z0-9+/]{43}='$/.test(source)).length === scripts.length - 1 &&
    String(directives["worker-src"]) === "blob:" && !/'unsafe-|'self'/.test(offline),
  "the page in one file allows nothing from beyond itself, and its own scripts by their hashes: " + offline);
  return header;
}

// Each policy holds: a script and a style element that the page does not
// carry are refused, and each refusal is reported.
async function checkPolicyHolds(browser, home, label) {
  const { page, errors } = await watchedPage(browser);
  await page.goto(home, { waitUntil: "load" });
  const planted = await page.evaluate(() => {
    const script = document.createElement("script");
    script.textContent = "window.planted = true;";
    document.head.appendChild(script);
    const style = document.createElement("style");
    style.textContent = "body { margin-left: 123px; }";
    document.head.appendChild(style);
    return { script: window.planted === true, style: getComputedStyle(document.body).marginLeft === "123px" };
  });
  const reported = (directive) => errors.some((error) => error.startsWith(BREACH) && error.includes(directive));
  for (let wait = 0; wait < 100 && !(reported("script-src") && reported("style-src")); wait++) {
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  expect(!planted.script && !planted.style && reported("script-src") && reported("style-src"),
    label + ": a script and a style the page does not carry are refused, and reported: " + JSON.stringify(planted) + " " +
    errors.join("; "));
  await page.close();
}

// The Romberg triangle against the model's file: each entry in its column,
// each row's panels 2^(k-1), its percent error.
function checkRomberg(triangle, expected, label) {
  const fileRows = expected.files["Result_4.txt"].split("\n").filter((line) => line !== "")
    .map((line) => line.split(" \t").filter((field) => field !== ""));
  const columns = Math.max(...fileRows.map((fields) => fields.length - 2));
  const wanted = fileRows.map((fields) => {
    const entries = fields.slice(1, -1);
    return Array.from({ length: columns }, (_, j) => entries[j] || "");
  });
  expect(JSON.stringify(triangle.rows) === JSON.stringify(wanted), label + ": each Romberg entry sits in its own column");
  expect(JSON.stringify(triangle.percents) === JSON.stringify(fileRows.map((f) => f[f.length - 1].replace(/[()]/g, ""))),
    label + ": each Romberg row's percent error is the file's");
  // The percent error before the entries, in view however far they run.
  expect(triangle.heads.slice(0, 6).join("|") === "k|panels|percent error|trapezoid|Simpson|Boole",
    label + ": the Romberg columns are named: " + triangle.heads.join("|"));
  expect(triangle.ks.every((k, i) => Number(k) === i + 1 && Number(triangle.panels[i]) === 2 ** i),
    label + ": row k of the Romberg triangle has 2^(k-1) panels: " + triangle.panels);
}

// Everything the page draws from the sweeps, read and held against the
// test's own numbers.
async function checkDrawn(page, truth, expected, axis, label) {
  const convergence = await page.evaluate(read.logPicture, "convergence");
  pictures.checkConvergence(expect, convergence, truth, axis, label + ", convergence");
  const split = await page.evaluate(read.logPicture, "split");
  pictures.checkSplitPicture(expect, split, truth, axis, label + ", errors taken apart");
  if (axis === "n") {
    pictures.checkOrders(expect, await page.evaluate(read.orderTables), truth, label + ", orders");
    pictures.checkBounds(expect, convergence, await page.evaluate(read.orderTables), truth, label + ", bounds");
    pictures.checkErrorTable(expect, await page.evaluate(read.errorTable), truth, label + ", every error");
    checkRomberg(await page.evaluate(read.rombergTable), expected, label);
  }
  return { convergence, split };
}

// The legends name every kind of mark: each rule in its series' colour,
// true and printed errors, the guides and the level line; truncation,
// rounding and the best n; the points taken and the over- and
// under-estimates.
async function checkLegends(page, label, scripted) {
  let { convergence, split, geometry: explorer } = await page.evaluate(read.legends);
  // Scripted, the printed errors, the offset and the bounds are a click
  // away, in the picture and its legend.
  const more = ["error as printed", "offset of 1.64053334", "proven bound"];
  if (scripted) {
    const hidden = await page.evaluate(() => ["printed", "bound", "offset"].map((kind) =>
      Array.from(document.querySelectorAll("#convergence ." + kind)).every((e) => getComputedStyle(e).visibility === "hidden")));
    expect(hidden.every(Boolean) && !convergence.some((item) => more.some((word) => item.text.includes(word))),
      label + ": the convergence picture shows fewer marks by default: " + JSON.stringify(convergence));
    await click(page, "#all-marks");
    convergence = (await page.evaluate(read.legends)).convergence;
  }
  const colours = await page.evaluate(() => Object.fromEntries(Array.from(document.querySelectorAll("#convergence .series"),
    (g) => [g.dataset.series, g.getAttribute("fill")])));
  const has = (items, ...words) => words.every((word) => items.some((item) => item.text.includes(word)));
  const named = { "mid-point": "midpoint", trapezoidal: "trapezoid", Simpson: "simpson" };
  expect(has(convergence, "mid-point", "trapezoidal", "Simpson", "true error", "error as printed",
    "leading error term", "offset of 1.64053334", "proven bound") && convergence.filter((item) => named[item.text])
    .every((item) => item.colour === colours[named[item.text]]), label + ": the convergence picture's legend names every " +
    "mark, each rule in its colour: " + JSON.stringify(convergence));
  if (scripted) {
    await click(page, "#all-marks");
  }
  expect(has(split, "truncation", "rounding", "best n"), label + ": the legend of the errors taken apart: " +
    JSON.stringify(split));
  expect(!scripted || has(explorer, "where the rule takes f", "over-estimate", "under-estimate"),
    label + ": the explorer's legend: " + JSON.stringify(explorer));
}

// With no script: the files, the triangle and the pictures show; the
// explorer says in its place that it needs JavaScript; every button says
// that it is off.
async function checkPlain(browser, plain, truth, expected) {
  const { page, errors } = await openPage(browser, plain);
  const off = await page.evaluate(() => {
    const shown = (element) => element !== null && element.getClientRects().length > 0;
    const buttons = Array.from(document.querySelectorAll("#methods button, button.save"));
    return {
      files: Array.from(document.querySelectorAll(".file pre")).filter(shown).length,
      romberg: shown(document.querySelector("#romberg tbody tr")),
      note: Array.from(document.querySelectorAll(".needs-script")).filter(shown).length,
      explorer: shown(document.getElementById("explorer")),
      buttons: buttons.length,
      saying: buttons.filter((b) => b.disabled && shown(b) && /off/.test(getComputedStyle(b, "::after").content)).length,
    };
  });
  expect(off.files === 4 && off.romberg && off.note >= 2 && !off.explorer && off.buttons === 8 && off.saying === 8,
    "with no script the page shows every file and the triangle, says what needs JavaScript, and each of its 8 buttons " +
    "says that it is off: " + JSON.stringify(off));
  await checkDrawn(page, truth, expected, "n", "as built");
  await checkLegends(page, "as built", false);
  await axe(page, "as built, with no script");
  expect(errors.length === 0, "as built, with no script: no console error and no breach of the page's policy: " +
    errors.join("; "));
  await page.close();
}

// ---- In the browser ---------------------------------------------------------

async function shownFile(page) {
  return page.evaluate(() => {
    const shown = Array.from(document.querySelectorAll(".file")).filter((f) => getComputedStyle(f).display !== "none");
    return shown.map((f) => ({ method: Number(f.dataset.method), text: f.querySelector("pre").textContent }));
  });
}

const chosenKeys = (page) => page.evaluate(() => ({
  rule: document.querySelector("input[name=rule]:checked").value,
  convergence: document.querySelector("#convergence .series.chosen")?.dataset.series,
  split: document.querySelector("#split .series.chosen")?.dataset.series,
  orders: document.querySelector("#orders table.chosen")?.dataset.series,
  onTop: Array.from(document.querySelectorAll("#convergence .series")).pop()?.dataset.series,
}));

async function checkMethods(page, expected) {
  const keys = ["midpoint", "trapezoid", "simpson"];
  // Method 2 first, so that method 1 must be chosen by its own button.
  for (const method of [2, 1, 3, 4]) {
    const name = "Result_" + method + ".txt";
    const before = await page.evaluate(() => window.__test.calls);
    await press(page, "#methods button[data-method='" + method + "']");
    const after = await page.evaluate(() => window.__test.calls);
    expect(after > before, name + ": choosing the method runs it again in the module");
    const shown = await shownFile(page);
    expect(shown.length === 1 && shown[0].method === method && shown[0].text === expected.files[name],
      name + ": the file shown, alone, is the model's");
    await press(page, "#file-" + method + " button.save");
    const saved = await lastSaved(page);
    expect(saved && saved.text === expected.files[name] && saved.name === name, name + ": the file saved is the model's");
    if (method <= 3) {
      const chosen = await chosenKeys(page);
      const key = keys[method - 1];
      expect(chosen.rule === String(method) && chosen.convergence === key && chosen.split === key && chosen.orders === key &&
        chosen.onTop === key, name + ": its method's button chooses its rule in the explorer, the pictures and the tables: " +
        JSON.stringify(chosen));
    }
  }
  const visible = await page.evaluate(() => getComputedStyle(document.getElementById("romberg-section")).display !== "none");
  expect(visible, "the Romberg triangle shows beside its file");
}

async function setExplorer(page, rule, text) {
  await click(page, "input[name=rule][value='" + rule + "']");
  await click(page, "#n");
  await page.evaluate(() => { document.getElementById("n").value = ""; });
  if (text !== "") {
    await page.type("#n", text);
  }
  await page.evaluate(() => document.getElementById("n").dispatchEvent(new Event("input", { bubbles: true })));
  return page.evaluate(read.explorerState);
}

// An error as the explorer shows it: four significant digits, with its sign.
const withSign = (v) => (v > 0 ? "+" : "") + v.toExponential(3);
const unsign = (text) => text.replace(/\u2212/g, "-");

// The left, right, lower and upper sums in the explorer, against the test's
// own doubles (exact.js): each sum's double, its rectangles and the points
// where it takes f at n = 8, its observed order from n/2 to n, and what is
// said of it: for a monotone f (truth.monotone, -1 or 1; 0 where f turns)
// that left and right bracket the integral, and whether the lower and upper
// sums are exact or the end-point sums (truth.panelsProven: false where
// nothing is proven, as for the program's polynomial).
async function checkSums(page, truth, label) {
  for (const sum of [{ rule: 5, kind: 1 }, { rule: 6, kind: 2 }, { rule: 7, kind: 3 }, { rule: 8, kind: 4 }]) {
    for (const n of SUM_NS) {
      // Set as a link would set them, with no entry in the history.
      await page.evaluate((rule, n) => {
        document.getElementById("explorer").elements.rule.value = String(rule);
        const input = document.getElementById("n");
        input.value = String(n);
        input.dispatchEvent(new Event("input", { bubbles: true }));
      }, sum.rule, n);
      const what = label + ", sum " + sum.kind + " at n = " + n;
      await settle(page, what, (shown) => document.getElementById("geometry").dataset.shown === shown &&
        document.getElementById("rule-value").dataset.n === shown.split(":")[1], sum.rule + ":" + n);
      const got = await page.evaluate(read.explorerState);
      const want = truth.sum(sum.kind, n);
      expect(got.full !== undefined && Number(got.full) === want, what + ": the double is the model's " + want + " (got " +
        got.full + ")");
      const trueError = truth.exact - want;
      expect(unsign(got.trueError) === withSign(trueError), what + ": its true error " + withSign(trueError) + ": " + got.trueError);
      const order = Math.log2(Math.abs(truth.exact - truth.sum(sum.kind, n / 2)) / Math.abs(trueError));
      expect(got.order.startsWith(order.toFixed(2) + " "), what + ": the observed order " + order.toFixed(2) + ": " + got.order);
      expect(got.formula.join() === String(sum.rule), what + ": its formula alone shown");
      const bracket = /bracket it/.test(got.sumNote);
      expect(bracket === (truth.monotone !== 0), what + ": left and right bracket the integral " +
        (truth.monotone !== 0 ? "said" : "not said") + ": " + got.sumNote);
      if (sum.kind >= 3) {
        const said = truth.panelsProven ? /proven monotone on (each of the|\d+ of the)/ : /not checked for this f/;
        expect(said.test(got.sumNote), what + ": where the end-point sum is the " + (sum.kind === 3 ? "lower" : "upper") +
          " sum is said: " + got.sumNote);
      }
      if (n === 8) {
        const picture = await page.evaluate(read.geometryPicture);
        const points = sum.kind <= 2 ? n : n + 1;
        expect(picture.rects.length === n && picture.nodes.length === points, what + ": " + picture.rects.length +
          " rectangles and " + picture.nodes.length + " points marked, for " + n + " panels and " + points + " values of f");
      }
    }
  }
}

// The explorer's own rules for the program's polynomial, against the
// model's doubles (reference_results.py): at each n of PAGE_RULE_NS its
// double and true error; its proven bound against the textbook's error term
// with max|f^(p)| by hand (f is a quintic: its sixth derivative and those
// after it are 0, and those rules are exact, their bound 0); at the small n
// its shapes and the points where it takes f; past the shapes drawn one by
// one, the region they fill. The mid-point rule's error beside the
// trapezoid's, and the mixed scheme's segments, are said.
const PAGE_RULE_BOUNDS = {
  9: (length, n, m) => (length * (length / n) ** 2 * m[2]) / 24,
  10: (length, n, m) => (length * (length / n) ** 4 * m[4]) / 80,
  11: () => 0,
  12: (length, n, m) => (length * (length / n) ** 4 * m[4] * (4 * n + 5 * (n % 2 === 1 ? 3 : 0))) / (720 * n),
  21: (length, n, m) => (length * (length / n) ** 2 * m[2]) / 24,
  22: (length, n, m) => (length * (length / n) ** 4 * m[4]) / 4320,
};
// At n, [points marked, curves, shapes]: rectangles or curves.
const PAGE_RULE_SHAPES = { 9: [8, 8, 0, 8], 10: [6, 7, 2, 2], 11: [8, 9, 2, 2], 12: [5, 6, 2, 2], 21: [8, 8, 0, 8],
  22: [8, 16, 0, 16] };
const render_gauss = (rule) => rule > 20;
async function checkPageRules(page, truth) {
  for (const [ruleText, list] of Object.entries(PAGE_RULE_NS)) {
    const rule = Number(ruleText);
    for (const n of list) {
      await page.evaluate((rule, n) => {
        document.getElementById("explorer").elements.rule.value = String(rule);
        const input = document.getElementById("n");
        input.value = String(n);
        input.dispatchEvent(new Event("input", { bubbles: true }));
      }, rule, n);
      const label = "explorer, rule " + rule + " at n = " + n;
      await settle(page, label, (shown) => document.getElementById("rule-value").dataset.n === shown.split(":")[1] &&
        document.getElementById("geometry").dataset.shown === shown && /^[0-9\u221e]/.test(document.getElementById("rule-bound").textContent),
      rule + ":" + n);
      const got = await page.evaluate(read.explorerState);
      const want = truth.value(rule, n);
      expect(Number(got.full) === want, label + ": the double is the model's " + want + " (got " + got.full + ")");
      const trueError = truth.exact - want;
      expect(unsign(got.trueError) === withSign(trueError), label + ": its true error " + withSign(trueError) + ": " + got.trueError);
      expect(got.formula.join() === String(rule), label + ": its formula alone shown: " + got.formula.join());
      const model = PAGE_RULE_BOUNDS[rule] ? PAGE_RULE_BOUNDS[rule](truth.b - truth.a, n, truth.maxima) : 0;
      const shown = /^([^,:\s]+)/.exec(unsign(got.bound));
      expect(model === 0 ? /^0: exact for this f/.test(got.bound)
        : shown !== null && Number(shown[1]) >= model && Number(shown[1]) <= model * pictures.BOUND_SLACK,
      label + ": its proven bound against the textbook's " + model.toPrecision(3) + ": " + got.bound);
      const picture = await page.evaluate(read.geometryPicture);
      const shapes = picture.rects.length + picture.paths.length;
      if (PAGE_RULE_SHAPES[rule] && PAGE_RULE_SHAPES[rule][0] === n) {
        const [, points, paths, panels] = PAGE_RULE_SHAPES[rule];
        expect(shapes === panels && picture.paths.length === paths && picture.nodes.length === points,
          label + ": " + shapes + " shapes (" + picture.paths.length + " curves) and " + picture.nodes.length +
          " points marked, for " + panels + " shapes and " + points + " values of f");
      } else if (n === list[list.length - 1] && n >= 300) {
        expect(shapes === 0 && picture.union === 1, label + ": past the shapes drawn one by one, the region they fill");
      }
      if (rule === 9) {
        const ratio = trueError / (truth.exact - truth.value(2, n));
        expect(got.note.includes("this rule's is " + ratio.toFixed(3).replace("-", "\u2212") + " times it"),
          label + ": its error beside the trapezoid's, " + ratio.toFixed(3) + " times it: " + got.note);
      }
      if (render_gauss(rule) && n === list[0]) {
        const m = rule - 20;
        expect(new RegExp("error on x\u2070, x\u00b9, \u2026, x\\S+ is 0, to rounding; on x\\S+ it is [+\u2212]\\S+: its degree of " +
          "exactness is " + (2 * m - 1) + "\\.").test(got.note), label + ": its exactness on x^k, shown: " + got.note);
      }
      if (rule === 12 && n === 5) {
        expect(/1\/3 rule took sub-intervals 1 to 2, in pairs, over \[0, 0\.32\]; the 3\/8 rule took the last three, 3 to 5, over \[0\.32, 0\.8\]/
          .test(got.note), label + ": which rule took which sub-intervals: " + got.note);
      }
    }
  }
  // The orders of the 3/8 rule at n doubling from 3: they tend to 4, and
  // each is the model's.
  await page.evaluate(() => {
    document.getElementById("explorer").elements.rule.value = "10";
    document.getElementById("n").value = "6";
    document.getElementById("n").dispatchEvent(new Event("input", { bubbles: true }));
  });
  await settle(page, "the 3/8 rule's orders", () => document.querySelectorAll("#rule-orders tbody tr").length > 0 &&
    !document.getElementById("rule-orders-box").hidden);
  const orders = await page.evaluate(() => Array.from(document.querySelectorAll("#rule-orders tbody tr"),
    (tr) => Array.from(tr.children, (cell) => cell.textContent)));
  const smooth = orders.slice(2, 6).map((row) => Number(row[3]));
  expect(orders[0][0] === "3" && orders[1][0] === "6" && smooth.every((order) => Math.abs(order - 4) < 0.1),
    "the 3/8 rule's orders at n = 3, 6, 12, ... tend to 4: " + orders.map((row) => row[0] + ":" + row[3]).join(" "));
}

// Measured data in the program's view: the textbook's table (the
// polynomial at unequal x) integrated as the model integrates it
// (exact.js), bit for bit, and to the book's answers, 1.5948 for the
// trapezoid and 1.6036 for the scheme; which rule took which segments,
// said and drawn; each fault of a table named by its row and column, with
// the text kept and its row selected; and f sampled at x from a to b, with
// its errors against 3076/1875.
const DATA_X = [0, 0.12, 0.22, 0.32, 0.36, 0.40, 0.44, 0.54, 0.64, 0.70, 0.80];
const DATA_Y = [0.2, 1.309729, 1.305241, 1.743393, 2.074903, 2.456, 2.842985, 3.507297, 3.181929, 2.363, 0.232];
const BAD_TABLES = [
  ["x,y\n0,1\n0.5,abc\n1,2", /Row 3, column 2 \(y\): "abc" is not a number/, "0.5,abc"],
  ["0,1\n1,2\n0.5,3", /Row 3, column 1 \(x\): 0\.5 is below the x before it, 1: x must increase/, "0.5,3"],
  ["0,1\n0.5,2\n0.5,3", /Row 3, column 1 \(x\): 0\.5 repeats the x before it, 0\.5/, "0.5,3"],
  ["0,1\n", /The table has 1 point: the rules need two at least/, ""],
  [Array.from({ length: 1001 }, (_, i) => i + " 1").join("\n"), /more than 1000 points: the page takes up to 1000/, "1000 1"],
];
async function checkData(page, truth) {
  const shown = () => page.evaluate(() => ({ status: document.getElementById("data-status").textContent,
    text: document.getElementById("data-text").value, trapezoid: document.getElementById("data-trapezoid").dataset.value,
    scheme: document.getElementById("data-scheme").dataset.value, selected: document.getElementById("data-text").value
      .slice(document.getElementById("data-text").selectionStart, document.getElementById("data-text").selectionEnd),
    pieces: Array.from(document.querySelectorAll("#data-pieces li"), (li) => li.textContent),
    drawn: Array.from(document.querySelectorAll("#data-picture .data-shapes path"), (p) => p.getAttribute("class")),
    points: document.querySelectorAll("#data-picture .nodes circle").length,
    errors: [document.getElementById("data-trapezoid-error").textContent, document.getElementById("data-scheme-error").textContent],
    measured: !document.getElementById("data-integral").closest("div").hidden }));
  const integrated = (what) => settle(page, what, () => /^(Integrated|Not)/.test(document.getElementById("data-status").textContent));
  await click(page, "#data-example");
  await integrated("the textbook's table integrated");
  const got = await shown();
  const model = exact.dataRules(DATA_X, DATA_Y);
  expect(Number(got.trapezoid) === model.trapezoid && Number(got.scheme) === model.scheme &&
    Math.abs(model.trapezoid - 1.5948) < 5e-5 && Math.abs(model.scheme - 1.6036) < 5e-5,
  "data: the textbook's table, the trapezoid " + got.trapezoid + " and the scheme " + got.scheme + ", the model's " +
    model.trapezoid + " and " + model.scheme + ", the book's 1.5948 and 1.6036");
  const rules = model.pieces.map((piece) => "data-" + piece[2]);
  expect(got.drawn.join() === rules.join() && got.points === DATA_X.length && got.pieces.length === 5 &&
    /^Segments 4 to 6, x from 0\.32 to 0\.44: Simpson's 3\/8/.test(got.pieces[2]) && !got.measured,
  "data: each piece drawn by its rule (" + got.drawn.join() + "), the points marked, which rule took which segments " +
    "said, and no error without f: " + got.pieces.join(" | "));
  for (const [text, why, row] of BAD_TABLES) {
    await page.evaluate((text) => {
      document.getElementById("data-text").value = text;
      document.getElementById("data-status").textContent = "";
    }, text);
    await click(page, "#data-form button[type=submit]");
    await integrated("a bad table refused");
    const bad = await shown();
    expect(why.test(bad.status) && bad.text === text && bad.selected === row,
      "data: a bad table is refused with its row and column, kept as typed, its row selected: " + bad.status + " [" +
        bad.selected + "]");
  }
  await page.evaluate(() => {
    document.getElementById("data-xs").value = "0, 0.2, 0.4, 0.6, 0.8";
    document.getElementById("data-status").textContent = "";
  });
  await click(page, "#data-sample");
  await settle(page, "f sampled and integrated", () => /^Integrated/.test(document.getElementById("data-status").textContent));
  const sampled = await shown();
  const xs = [0, 0.2, 0.4, 0.6, 0.8];
  const own = exact.dataRules(xs, xs.map(truth.f));
  const near = (text, want) => Math.abs(Number(text.replace(/\u2212/g, "-")) - want) <= 1e-3 * Math.abs(want);
  expect(sampled.measured && near(sampled.errors[0], truth.exact - own.trapezoid) && near(sampled.errors[1], truth.exact - own.scheme) &&
    sampled.pieces.length === 1 && /Simpson's 1\/3/.test(sampled.pieces[0]),
  "data: f sampled at 0, 0.2, ..., 0.8: Simpson's 1/3 on its four equal segments, each error against 3076/1875: " +
    sampled.errors.join(", "));
}

// Romberg to the student's tolerance beside the program's triangle: its
// rows the model's (fair_model.js, over the test's own polynomial, whose
// pow may differ from the program's in the last bits), its stop and the rows
// past it said; a tolerance not offered refused. And the fair comparison to
// a target the student chooses: its caption, and what happened where a
// method did not reach it.
async function checkRombergOwn(page, truth) {
  await press(page, "#methods button[data-method='4']");
  const build = async (tolerance, past) => {
    await page.evaluate((tolerance, past) => {
      document.getElementById("romberg-tolerance").value = tolerance;
      document.getElementById("romberg-past").value = past;
      document.getElementById("romberg-own-note").textContent = "";
    }, tolerance, past);
    await click(page, "#romberg-form button[type=submit]");
    await settle(page, "Romberg to " + tolerance, () => /^(Stopped|Not)/.test(document.getElementById("romberg-own-note").textContent));
    return page.evaluate(() => ({ note: document.getElementById("romberg-own-note").textContent,
      rows: Array.from(document.querySelectorAll("#romberg-own-table tbody tr"), (tr) => Array.from(tr.querySelectorAll("td"))
        .slice(1, -1).map((td) => td.textContent).filter((text) => text !== "").map((text) => Number(text.replace(/\u2212/g, "-")))) }));
  };
  const got = await build("1e-6", "2");
  const model = fairModel.rombergRows(truth.f, truth.a, truth.b, 1e-6, 20, 2);
  const close = got.rows.length === model.rows.length && got.rows.every((row, i) => row.length === model.rows[i].length &&
    row.every((v, j) => Math.abs(v - model.rows[i][j]) <= 1e-11 * Math.abs(model.rows[i][j])));
  expect(close && model.stop === 4 && /^Stopped by its 10\u207b\u2076 rule at row 4, after 9 evaluations: its last entry's true error is/
    .test(got.note) && /The 2 rows after it are what Romberg would have given/.test(got.note),
  "Romberg to 1e-6 with 2 rows past: the model's " + model.rows.length + " rows, stopped at row " + model.stop + ": " + got.note);
  const refused = await build("0", "2");
  expect(/^Not built: give a tolerance from 1e-15 to 1/.test(refused.note), "Romberg to 0 is refused: " + refused.note);
  await page.select("#fair-target", "1e-12");
  await settle(page, "the fair comparison to 1e-12", () => /10\u221212 or less/.test(document.querySelector("#fair-table caption").textContent));
  const rows = await page.evaluate(() => Array.from(document.querySelectorAll("#fair-table tbody tr"), (tr) => tr.textContent));
  expect(/^mid-pointnot reached with up to 4096 evaluations; its best error/.test(rows[0]),
    "the fair comparison to 1e-12: the mid-point rule not reached, and its best said: " + rows[0]);
  await page.select("#fair-target", "1e-10");
}

// The program's bounds at n = 64 as a student works them by hand, with
// max|f''| = 400 and max|f''''| = 21600, both at x = 0: 0.8 (2h)^2/24 400,
// 0.8 h^2/12 400 and 0.8 h^4/180 21600, h = 0.0125; each rounded to 3 digits.
const HAND_BOUNDS = {
  1: "The bound: (b \u2212 a)(2h)\u00b2/24 \u00d7 max|f\u2033| = 0.8 \u00d7 0.025\u00b2 \u00d7 400/24 \u2248 8.33e\u22123, " +
    "with max|f\u2033| = 400, at x = 0; the readout rounds it up.",
  2: "The bound: (b \u2212 a)h\u00b2/12 \u00d7 max|f\u2033| = 0.8 \u00d7 0.0125\u00b2 \u00d7 400/12 \u2248 4.17e\u22123, " +
    "with max|f\u2033| = 400, at x = 0; the readout rounds it up.",
  3: "The bound: (b \u2212 a)h\u2074/180 \u00d7 max|f\u2057| = 0.8 \u00d7 0.0125\u2074 \u00d7 21600/180 \u2248 2.34e\u22126, " +
    "with max|f\u2057| = 21600, at x = 0; the readout rounds it up.",
};
// The proven bounds themselves, rounded up to 3 digits: 8.333e-3, 4.1667e-3
// and 2.34375e-6 up.
const HAND_BOUNDS_UP = { 1: "8.34e\u22123", 2: "4.17e\u22123", 3: "2.35e\u22126" };
async function checkHandBounds(page) {
  for (const rule of [1, 2, 3]) {
    const got = await setExplorer(page, rule, "64");
    expect(got.boundFormula === HAND_BOUNDS[rule] && got.bound.startsWith(HAND_BOUNDS_UP[rule] + ", "), "explorer, rule " +
      rule + ", n = 64: the bound's formula with its numbers, as worked by hand, and the bound rounded up: " +
      got.boundFormula + " " + got.bound);
  }
}

async function checkExplorer(page, expected, truth) {
  for (const rule of [1, 2, 3]) {
    for (const n of SAMPLE_NS) {
      const want = expected.samples[rule + ":" + n];
      const got = await setExplorer(page, rule, String(n));
      const label = "explorer, rule " + rule + ", n = " + n;
      const double = Number(want.value);
      expect(got.full !== undefined && Number(got.full) === double,
        label + ": the double is the model's " + want.value + " (got " + got.full + ")");
      expect(got.value === want.printed && got.error === want.error, label + ": printed as the files print it");
      const trueError = truth.exact - double;
      expect(unsign(got.trueError) === withSign(trueError) && got.estimate === (trueError > 0 ? "under-estimates" : "over-estimates"),
      label + ": the true error 3076/1875 - value " + withSign(trueError) + ", with its sign, " +
        "and whether it over- or under-estimates: " + [got.trueError, got.estimate].join(" "));
      expect(got.live && got.formula.join() === String(rule), label + ": its values in a polite live region, its formula alone shown");
      const bound = pictures.boundWrong(got.bound, pictures.RULES[rule - 1], n, truth);
      expect(bound === "", label + ": its proven bound beside its true error: " + got.bound + ": " + bound);
      const picture = await page.evaluate(read.geometryPicture);
      const panels = rule === 2 ? n : n / 2;
      if (n <= 6) {
        pictures.checkGeometry(expect, picture, truth, rule, n, label);
        expect(picture.over + picture.under > 0, label + ": where the shapes over- and under-estimate is shaded");
      } else if (panels <= DRAWN_PANELS) {
        const count = picture.rects.length + picture.polygons.length + picture.paths.length;
        expect(count === panels && picture.nodes.length === (rule === 1 ? n / 2 : n + 1) && picture.union === 0,
          label + ": " + count + " shapes and " + picture.nodes.length + " points marked, for " + panels + " panels");
      } else {
        expect(picture.rects.length + picture.polygons.length + picture.paths.length === 0 && picture.union === 1 &&
          new RegExp("The " + panels + " \\w+ would be [0-9.]+ units wide").test(got.note),
        label + ": past " + DRAWN_PANELS + " panels the region they fill, and why, in numbers: " + got.note);
      }
    }
  }
  // An unusable n after a usable one: its own reason, and the picture cleared.
  for (const [text, short, why] of UNUSABLE_NS) {
    await setExplorer(page, 3, "6");
    const hint = (await page.evaluate(read.explorerState)).help;
    const got = await setExplorer(page, 3, text);
    const picture = await page.evaluate(read.geometryPicture);
    expect(got.invalid === "true" && got.help !== hint && short.test(got.help) && why.test(got.note) &&
      got.full === undefined && got.value === "\u2014" && picture.paths.length === 0 && picture.nodes.length === 0 &&
      picture.union === 0, "explorer: n = '" + text + "' is refused with its reason (" + got.help + " " + got.note +
      "), nothing is shown for it, and its picture is cleared of the parabolas before it");
  }
}

// The node-by-node table adds up, in doubles, to the explorer's double.
async function checkNodeTable(page, truth, f) {
  await page.evaluate(() => { document.getElementById("nodes").open = true; });
  for (const rule of [1, 2, 3]) {
    const n = 8;
    const got = await setExplorer(page, rule, String(n));
    const table = await page.evaluate(read.nodeTable);
    const own = exact.nodes(rule, f, truth.a, truth.b, n);
    const added = exact.sums(rule, truth.a, truth.b, n, table.rows.map((row) => row.f));
    const label = "node by node, rule " + rule + ", n = " + n;
    expect(table.rows.length === own.length && table.rows.every((row, k) => row.x === own[k][0]),
      label + ": the x the rule reached, h added again and again: " + table.rows.map((row) => row.x).slice(0, 4));
    // f's terms reach some 400: its pow may differ from the page's in their last bits.
    expect(table.rows.every((row, k) => Math.abs(row.f - own[k][1]) <= 1e-12), label + ": f at each x");
    expect(table.rows.every((row, k) => row.weight === added.weights[k] && row.sum === added.partial[k]),
      label + ": each weight and partial sum, added as the rule adds them");
    expect(added.value === Number(got.full) && table.caption.includes(added.value.toPrecision(17)),
      label + ": the sum gives the explorer's double " + got.full + " exactly: " + added.value);
  }
  // The explorer's own rules: the table's weights, added as their C++ adds
  // them, give the module's double exactly.
  for (const [rule, n] of [[9, 8], [10, 6], [11, 8], [12, 5], [22, 4]]) {
    await setExplorer(page, rule, String(n));
    await settle(page, "the table of rule " + rule, (full) => document.querySelectorAll("#node-table tbody tr").length > 0 &&
      document.getElementById("rule-value").dataset.n === full, String(n));
    const table = await page.evaluate(read.nodeTable);
    const full = await page.evaluate(() => document.getElementById("rule-value").dataset.value);
    expect(table.caption.includes("= " + Number(full).toPrecision(17)), "node by node, rule " + rule + ", n = " + n +
      ": its weights add up to the explorer's double " + full + ": " + table.caption.slice(-60));
  }
  await setExplorer(page, 2, "300");
  const far = await page.evaluate(read.nodeTable);
  expect(far.rows.length === 0 && /up to 256/.test(far.note), "node by node: past n = 256 it says why it lists nothing");
  await page.evaluate(() => { document.getElementById("nodes").open = false; });
}

// The slider beside the box, from the keyboard: its stops, the box and the
// explorer following it, its value said; and the longest task on the page's
// thread while it moves, measured (where the browser reports them), not
// required: a busy machine would make it fail.
async function checkSlider(page, expected) {
  await setExplorer(page, 3, "8");
  const at = () => page.evaluate(() => ({ n: document.getElementById("n").value,
    shown: document.getElementById("geometry").dataset.shown, full: document.getElementById("rule-value").dataset.value,
    said: document.getElementById("n-slider").getAttribute("aria-valuetext") }));
  const keys = [["ArrowRight", 4, "16"], ["ArrowLeft", 1, "14"], ["Home", 1, "2"], ["End", 1, "8192"], ["ArrowLeft", 4, "4096"]];
  await page.focus("#n-slider");
  const long = await page.evaluate(() => (window.__test.long ? window.__test.long.length : -1));
  for (const [key, times, n] of keys) {
    for (let i = 0; i < times; i++) {
      await page.keyboard.press(key);
    }
    await settle(page, "the explorer at n = " + n + " from the slider",
      (n) => document.getElementById("geometry").dataset.shown === "3:" + n, n);
    const got = await at();
    expect(got.n === n && got.said === "n = " + n && Number(got.full) === Number(expected.samples["3:" + n]?.value ?? got.full),
      "slider, " + times + " × " + key + ": n = " + n + " in the box, the explorer and the slider's words: " + JSON.stringify(got));
  }
  // Held: every stop from 2 to 8192 in turn, as fast as keys repeat.
  await page.keyboard.press("Home");
  for (let i = 0; i < 43; i++) {
    await page.keyboard.press("ArrowRight");
  }
  await settle(page, "the explorer at n = 8192 after a held key", () => document.getElementById("geometry").dataset.shown === "3:8192");
  const tasks = await page.evaluate((from) => (from < 0 ? null : window.__test.long.slice(from)), long);
  console.log("slider: " + (tasks === null ? "this browser does not report long tasks" : "tasks over 50 ms on the page's " +
    "thread while it moves: " + (tasks.length === 0 ? "none" : JSON.stringify(tasks))));
  await setExplorer(page, 3, "100");
  const placed = await page.evaluate(() => document.getElementById("n-slider").value);
  expect(placed === "17", "n = 100 typed puts the slider at its nearest stop, 96: position " + placed);
}

// The page of many files, opened from a file, where it can start no worker
// and fetch no module: it says so, points to the page in one file beside
// it, and still saves its pictures as built.
async function checkFromFile(browser, site) {
  const { page, errors } = await openPage(browser, url.pathToFileURL(path.join(site, "index.html")).href,
    { instrumented: true });
  await settle(page, "the page from a file says what it cannot do", () => document.getElementById("status").classList.contains("failed"));
  const said = await page.evaluate(() => ({ text: document.getElementById("status").textContent,
    link: document.querySelector("#status a")?.href, offer: document.querySelector("#offline a")?.getAttribute("href") }));
  expect(/integrate-offline\.html$/.test(said.link || "") && /page in one file/.test(said.text) && said.offer === OFFLINE_FILE,
    "the page opened from a file points to the page in one file beside it, which the served page offers: " + JSON.stringify(said));
  await press(page, "button[data-save=convergence][data-format=svg]");
  await settle(page, "a picture saved from the page opened from a file", () => window.__test.saved.length > 0);
  const saved = await lastSaved(page);
  expect(saved !== null && saved.name === "integrate-convergence-n.svg", "the page opened from a file saves its pictures as built: " +
    (saved && saved.name));
  expect(errors.length === 0, "the page opened from a file: no console error and no breach of its policy: " + errors.join("; "));
  await page.close();
}

// The link holds the whole view; opened, it gives that view again, and the
// back button walks through the changes made since.
async function checkLink(browser, home, expected) {
  const { page, errors } = await openPage(browser, home + "?method=3&rule=2&n=100&axis=evaluations");
  await settle(page, "the explorer from a link", () => document.getElementById("rule-value").dataset.n === "100");
  const view = () => page.evaluate(() => ({
    search: location.search,
    method: document.querySelector("#methods [aria-pressed=true]")?.dataset.method,
    file: Array.from(document.querySelectorAll(".file")).filter((f) => getComputedStyle(f).display !== "none")
      .map((f) => f.dataset.method).join(),
    rule: document.querySelector("input[name=rule]:checked")?.value,
    shown: document.getElementById("geometry")?.dataset.shown,
    full: document.getElementById("rule-value")?.dataset.value,
    axis: document.querySelector("input[name=axis]:checked")?.value,
    titles: Array.from(document.querySelectorAll("#convergence text.axis-title"), (t) => t.textContent).join("|"),
    chosen: document.querySelector("#convergence .series.chosen")?.dataset.series,
  }));
  const opened = await view();
  expect(opened.method === "3" && opened.file === "3" && opened.rule === "2" && opened.shown === "2:100" &&
    Number(opened.full) === Number(expected.samples["2:100"].value) && opened.axis === "evaluations" &&
    opened.titles.includes("evaluations of f") && opened.chosen === "trapezoid",
  "a link to method 3, the trapezoidal rule at n = 100, across evaluations: that view: " + JSON.stringify(opened));
  await click(page, "input[name=rule][value='1']");
  await click(page, "input[name=axis][value=n]");
  await press(page, "#methods button[data-method='4']");
  const changed = await view();
  expect(changed.search === "?method=4&rule=1&n=100", "the link follows each change: " + changed.search);
  const walked = [];
  for (let i = 0; i < 3; i++) {
    await page.goBack();
    await settle(page, "a step back", (search) => location.search !== search, walked.length ? walked[walked.length - 1].search
      : changed.search);
    walked.push(await view());
  }
  // And forward again, to the rule and then from evaluations of f to n.
  for (const search of ["?method=3&rule=1&n=100&axis=evaluations", "?method=3&rule=1&n=100"]) {
    await page.goForward();
    await settle(page, "a step forward", (search) => location.search === search, search);
    walked.push(await view());
  }
  const want = [["3", "1", "n"], ["3", "1", "evaluations"], ["3", "2", "evaluations"], ["3", "1", "evaluations"], ["3", "1", "n"]];
  expect(walked.every((step, i) => step.method === want[i][0] && step.file === want[i][0] && step.rule === want[i][1] &&
    step.axis === want[i][2] && step.shown === want[i][1] + ":100" && step.titles.includes(want[i][2] === "n" ? "sub-intervals n"
    : "evaluations of f") && step.chosen === ["midpoint", "trapezoid"][want[i][1] - 1]),
  "the back button walks back through the axis, the rule and the method, and forward again, each drawn: " + JSON.stringify(walked));
  expect(errors.length === 0, "a link and the back button: no console error and no breach of the page's policy: " +
    errors.join("; "));
  await page.close();
}

// Each picture's wide view, for a projector: pressed, the picture takes
// the page's width, and pressed again, its own column.
async function checkWideViews(page, label) {
  for (const id of ["geometry", "convergence", "split"]) {
    const button = "button[data-save=" + id + "] ~ button[aria-pressed]";
    const width = () => page.evaluate((id) => document.getElementById(id).getBoundingClientRect().width, id);
    const before = await width();
    await click(page, button);
    const wide = await width();
    const named = await page.$eval(button, (b) => b.textContent + " " + b.getAttribute("aria-pressed"));
    await click(page, button);
    const after = await width();
    expect(wide > before * 1.3 && after === before && /^Show .* wide true$/.test(named),
      label + ": the " + id + " picture's wide view: " + [before, wide, after].map(Math.round).join(", ") + " px; " + named);
  }
}

// The x axis as evaluations of f, then n again.
async function checkAxes(page, truth, expected) {
  await click(page, "input[name=axis][value=evaluations]");
  await checkDrawn(page, truth, expected, "evaluations", "evaluations of f across");
  await click(page, "input[name=axis][value=n]");
}

// The figures to take away: the sweeps as CSV, each picture as SVG and PNG.
// Each saved picture carries its title line, f on [a, b] and what it shows,
// and its legend; each file's name says what it holds.
const PROGRAM_F = "0.2+25*x-200*x^2+675*x^3-900*x^4+400*x^5";
const PROGRAM_LINE = "0.2 + 25\u00b7x \u2212 200\u00b7x\u00b2 + 675\u00b7x\u00b3 \u2212 900\u00b7x\u2074 + 400\u00b7x\u2075";
const FIGURES = {
  convergence: { title: "sweep over n", legend: ["mid-point", "trapezoidal", "Simpson", "true error", "slope for a smooth f"],
    name: "integrate-convergence-n.svg" },
  split: { title: "each error taken apart, sweep over n", legend: ["truncation", "rounding", "best n"],
    name: "integrate-split-n.svg" },
  // The explorer's picture carries its readout: S_8 as Result_3.txt prints
  // it, and 3076/1875 - S_8 = 1.0667e-3.
  geometry: { title: "the Simpson rule, n = 8: value 1.63946667, true error +1.067e\u22123, proven bound ",
    legend: ["where the rule takes f", "over-estimate", "under-estimate"],
    name: "integrate-simpson-n8.svg" },
};

async function checkFigures(page, truth, browserName) {
  await press(page, "#save-csv");
  const csv = await lastSaved(page);
  pictures.checkCsv(expect, csv ? csv.text : "", truth, "saved CSV");
  pictures.checkCsvHead(expect, csv ? csv.text : "", { f: PROGRAM_F, a: "0", b: "0.8", integral: /= 3076\/1875 = 1\.640533333/,
    holds: /sweeps/ }, "saved CSV");
  expect(csv && csv.name === "integrate-sweeps.csv", "the sweeps' CSV is named for what it holds: " + (csv && csv.name));
  await setExplorer(page, 3, "8");
  const ids = ["convergence", "split", "geometry"];
  const saved = [];
  for (const id of ids) {
    await press(page, "button[data-save=" + id + "][data-format=svg]");
    const drawn = await page.evaluate((id) => document.querySelectorAll("#" + id + " [data-n]").length, id);
    saved.push({ svg: await lastSaved(page), drawn });
  }
  // Each saved SVG is read in a blank page: its style attributes, which it
  // needs to stand alone, are not the page's, whose policy refuses them.
  const reader = await page.browser().newPage();
  const svgs = await Promise.all(saved.map(({ svg }) => (svg === null ? null : reader.evaluate((text) => {
    const document = new DOMParser().parseFromString(text, "image/svg+xml");
    const root = document.documentElement;
    const drawn = root.querySelector("[data-n], .shapes > *, .curve");
    return { root: root.localName, error: document.querySelector("parsererror") !== null, width: root.getAttribute("width"),
      markers: root.querySelectorAll("[data-n]").length,
      styled: drawn !== null && /fill|stroke/.test(drawn.getAttribute("style") || ""),
      texts: Array.from(root.children).filter((child) => child.localName === "text").map((text) => text.textContent) };
  }, svg.text))));
  await reader.close();
  await page.bringToFront();
  for (const [i, id] of ids.entries()) {
    const { svg } = saved[i];
    const parsed = svgs[i] && { ...svgs[i], page: saved[i].drawn };
    const want = FIGURES[id];
    const title = parsed ? parsed.texts.join(" ") : "";
    expect(title.startsWith("f(x) = " + PROGRAM_LINE + " on [0, 0.8]: ") && title.includes(want.title) &&
      want.legend.every((word) => parsed.texts.some((text) => text.includes(word))) && svg.name === want.name,
    id + " saved as " + want.name + " with its title line and its legend inside: " + svg.name + " " + JSON.stringify(title));
    expect(svg && svg.type === "image/svg+xml" && /\.svg$/.test(svg.name) && parsed.root === "svg" && !parsed.error &&
      parsed.width === "720" && parsed.markers === parsed.page && parsed.styled,
    id + " saved as SVG, standing alone, with its styles: " + JSON.stringify(parsed));
  }
  await press(page, "button[data-save=convergence][data-format=png]");
  await settle(page, "the picture saved as PNG", () => window.__test.saved.length > 0 ||
    document.getElementById("status").classList.contains("failed"));
  const png = await lastSavedBytes(page);
  const width = png && png.bytes.length > 24 ? png.bytes.slice(16, 20).reduce((w, b) => w * 256 + b, 0) : 0;
  const signature = png && png.bytes.slice(0, 8).join() === "137,80,78,71,13,10,26,10";
  console.log("the convergence picture as PNG in " + browserName + ": " + (png ? png.bytes.length + " bytes, " + width + " px wide"
    : "not saved: " + (await page.evaluate(() => document.getElementById("status").textContent))));
  expect(png === null || (signature && width === 1080 && png.type === "image/png" && png.name === "integrate-convergence-n.png"),
    "the convergence picture saved as PNG, three times its box");
  expect(png !== null || browserName !== "chromium", "Chromium draws the picture as PNG");
}

// Every width: no sideways scroll, SVG text of 11 px or more, every clipped
// box a focusable scroller with its cue, the tables of orders whole, and
// nothing below the explorer moved by a change of its rule or n.
async function checkWidth(page, width, screenshots, label) {
  await page.setViewport({ width, height: width < 600 ? 844 : 900 });
  const found = await page.evaluate(() => {
    const root = document.documentElement;
    const small = [];
    for (const text of document.querySelectorAll("svg text, svg tspan")) {
      if (text.getClientRects().length === 0) {
        continue; // not rendered
      }
      const matrix = text.getScreenCTM(); // its scale, turned or not
      const size = parseFloat(getComputedStyle(text).fontSize) * Math.hypot(matrix.a, matrix.b);
      if (size < 11) {
        small.push(text.textContent + " " + size.toFixed(1) + " px");
      }
    }
    const clipped = [];
    const uncued = [];
    for (const element of document.querySelectorAll("body *")) {
      // A text field scrolls its own text with the caret; text for screen
      // readers alone is clipped to a pixel on purpose.
      if (element.scrollWidth > element.clientWidth + 1 && element.clientWidth > 1 &&
          !(element instanceof SVGElement) && !(element instanceof HTMLInputElement)) {
        const style = getComputedStyle(element);
        const scrolls = /auto|scroll/.test(style.overflowX) && element.tabIndex >= 0;
        if (!scrolls && style.overflowX !== "visible") {
          clipped.push(element.tagName + "#" + element.id + "." + element.className);
        }
        if (scrolls && !/gradient/.test(style.backgroundImage)) {
          uncued.push(element.tagName + "#" + element.id + "." + element.className);
        }
      }
    }
    const tables = Array.from(document.querySelectorAll("#orders table"), (t) => t.getBoundingClientRect().right);
    const result = document.querySelector(".file.chosen pre") || document.querySelector(".file pre");
    return { overflow: root.scrollWidth - root.clientWidth, small, clipped, uncued, tables, clientWidth: root.clientWidth,
      resultTop: result.getBoundingClientRect().top, lessonsBottom: document.querySelector(".lessons").getBoundingClientRect().bottom,
      pictureTop: document.getElementById("geometry").getBoundingClientRect().top };
  });
  expect(found.overflow <= 0, label + " at " + width + " px: the page scrolls sideways by " + found.overflow + " px");
  expect(found.small.length === 0, label + " at " + width + " px: SVG text under 11 px: " + found.small.join(", "));
  expect(found.clipped.length === 0, label + " at " + width + " px: clipped without a way to scroll: " + found.clipped);
  expect(found.uncued.length === 0, label + " at " + width + " px: scrolls without a cue: " + found.uncued);
  expect(found.tables.length === 3 && found.tables.every((right) => right <= found.clientWidth),
    label + " at " + width + " px: every table of orders shows whole: " + found.tables.map(Math.round));
  if (width === 390) {
    expect(found.lessonsBottom < 844, "at 390 px the first screen says what to try: its lessons end at " +
      found.lessonsBottom + " px");
  }
  expect(found.pictureTop < found.resultTop, label + " at " + width + " px: the first picture comes before the result " +
    "files: " + found.pictureTop + " px, " + found.resultTop + " px");
  // Nothing after the explorer moves when its rule or n changes.
  const tops = [];
  for (const [rule, n] of [[1, "6"], [2, "200"], [3, "8192"], [3, "3"], [1, "8194"], [2, "100"], [3, "1e3"], [1, "8"]]) {
    await setExplorer(page, rule, n);
    tops.push(await page.evaluate(() => document.getElementById("convergence-title").getBoundingClientRect().top + scrollY));
  }
  expect(Math.max(...tops) - Math.min(...tops) <= 0.5,
    label + " at " + width + " px: changing the explorer's rule and n moves the page: " + tops.map(Math.round));
  await page.screenshot({ path: path.join(screenshots, "web-" + label + "-" + width + ".png"), fullPage: width === 1280 });
  for (const [rule, n] of [[1, "6"], [1, "200"]]) {
    await setExplorer(page, rule, n);
    const box = await page.$(".explorer-result");
    await box.screenshot({ path: path.join(screenshots, "web-" + label + "-" + width + "-explorer-n" + n + ".png") });
  }
  // Scrolled to until it stays put: the sections drawn on the way take
  // their own sizes (content-visibility) and move it down.
  const split = await page.$(".split");
  await page.evaluate(async () => {
    const element = document.querySelector(".split");
    let top = NaN;
    for (let tries = 0; tries < 20 && top !== element.getBoundingClientRect().top + scrollY; tries++) {
      top = element.getBoundingClientRect().top + scrollY;
      element.scrollIntoView();
      await new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn)));
    }
  });
  await split.screenshot({ path: path.join(screenshots, "web-" + label + "-" + width + "-split.png"), captureBeyondViewport: false });
  // The explorer's own rules beside the program's, and a table of data.
  for (const [rule, n] of [[9, "4"], [1, "8"], [10, "6"], [23, "3"]]) {
    await setExplorer(page, rule, n);
    await settle(page, "rule " + rule + " at n = " + n, (shown) => document.getElementById("geometry").dataset.shown === shown &&
      document.getElementById("rule-value").dataset.n === shown.split(":")[1], rule + ":" + n);
    const box = await page.$(".explorer-result");
    await box.screenshot({ path: path.join(screenshots, "web-" + label + "-" + width + "-rule" + rule + "-n" + n + ".png") });
  }
  await click(page, "#data-example");
  await settle(page, "the textbook's table", () => /^Integrated: 11/.test(document.getElementById("data-status").textContent));
  const data = await page.evaluateHandle(() => document.getElementById("data-title").closest("section"));
  await data.screenshot({ path: path.join(screenshots, "web-" + label + "-" + width + "-data.png") });
}

// Printed on A4 (180 mm of text, 680 CSS pixels): the chosen file, the
// pictures and every table whole, and no control.
async function checkPrint(page) {
  await setExplorer(page, 1, "200");
  try {
    await page.emulateMediaType("print");
  } catch (error) {
    console.log("print: this browser's driver cannot emulate it (" + error.message + ")");
    return;
  }
  await page.setViewport({ width: 680, height: 1000 });
  await page.evaluate(() => { document.getElementById("nodes").open = true; });
  await settle(page, "the node table drawn for print", () => document.querySelectorAll("#node-table tbody tr").length > 0);
  // The explorer's rule and n in words, the node table whole, no row split
  // across pages, and grey rows marked without their background.
  const explorer = await page.evaluate(() => {
    const line = document.getElementById("explorer-printed");
    const table = document.getElementById("node-table");
    const rows = Array.from(document.querySelectorAll("tr, .values dd"));
    const grey = document.querySelector("tr.rounding th");
    return { line: line.getClientRects().length > 0 ? line.textContent : null, n: document.getElementById("n").value,
      nodes: table.getClientRects().length > 0 ? table.querySelectorAll("tbody tr").length : 0,
      nodesCut: table.scrollWidth > table.clientWidth + 1 || table.getBoundingClientRect().right > 681,
      split: rows.filter((row) => getComputedStyle(row).breakInside !== "avoid").length,
      grey: grey ? getComputedStyle(grey, "::after").content : "none" };
  });
  expect(explorer.line !== null && explorer.line.includes("n = " + explorer.n + ".") && explorer.nodes === Number(explorer.n) / 2 &&
    !explorer.nodesCut && explorer.split === 0 && /\u2020/.test(explorer.grey),
  "printed on A4: the explorer says its rule and n, the open node table is whole, no row breaks, grey rows marked \u2020: " +
    JSON.stringify(explorer));
  await page.evaluate(() => { document.getElementById("nodes").open = false; });
  const printed = await page.evaluate(() => {
    const shown = (selector) => Array.from(document.querySelectorAll(selector)).filter((e) => e.getClientRects().length > 0).length;
    const cut = Array.from(document.querySelectorAll(".table-scroll, pre, table, svg")).filter((e) =>
      e.getClientRects().length > 0 && (e.scrollWidth > e.clientWidth + 1 || e.getBoundingClientRect().right > 681))
      .map((e) => e.tagName + "#" + e.id);
    return { file: shown(".file.chosen pre"), pictures: shown("#convergence, #split, #geometry"), tables: shown("#orders table"),
      controls: shown("#problem, #methods, #explorer, .figure-actions, button"), cut };
  });
  await page.emulateMediaType(null);
  expect(printed.file === 1 && printed.pictures === 3 && printed.tables === 3 && printed.controls === 0 && printed.cut.length === 0,
    "printed on A4: the chosen file, the pictures and the tables, whole, without controls: " + JSON.stringify(printed));
}

// The page as served, where its policy's 'self' is the server's (as it is
// not for a file), and the stylesheet. The checker takes the page's JSON
// data for an inline script, which the policy would refuse; no browser
// runs it as one.
const dataBlock = (message) => /violates Content Security Policy/.test(message.message) &&
  /<script type="application\/json"/.test(message.extract || "");

async function htmlChecker(site, served) {
  const jar = path.join(TOOLS, "vnu-jar", "build", "dist", "vnu.jar");
  for (const [file, target, extra] of [["index.html", served, []], ["style.css", path.join(site, "style.css"), ["--css"]]]) {
    let messages;
    try {
      const run = await promisify(execFile)("java", ["-Dnu.validator.servlet.allow-forbidden-hosts=true", "-jar", jar,
        "--Werror", "--format", "json", "--stdout", ...extra, target]);
      messages = JSON.parse(run.stdout).messages;
    } catch (error) {
      messages = error.stdout ? JSON.parse(error.stdout).messages : [{ message: String(error.stderr || error.message) }];
    }
    const found = messages.filter((message) => !dataBlock(message));
    expect(found.length === 0, "Nu HTML checker on " + file + ":\n" + found.map((message) => (message.lastLine || "") + ": " +
      (message.subType || message.type || "") + ": " + message.message).join("\n"));
    if (found.length === 0) {
      console.log("Nu HTML checker: " + file + ": no error, no warning");
    }
  }
}

async function main() {
  const opts = options();
  const setup = BROWSERS[opts.browser];
  if (!setup) {
    console.error("--browser chromium or --browser firefox");
    process.exit(2);
  }
  const missing = toolsMissing(["puppeteer-core", "axe-core", ...(opts.htmlChecker ? ["vnu-jar"] : [])]);
  if (missing !== "") {
    skip(missing);
  }
  const puppeteer = require(path.join(TOOLS, "puppeteer-core"));
  if (!fs.existsSync(setup.executablePath)) {
    skip(setup.executablePath + " is not installed (sudo apt-get install " + setup.package + ")");
  }
  if (opts.htmlChecker && spawnSync("java", ["-version"]).error) {
    skip("java, which runs the HTML checker, is not installed (sudo apt-get install default-jre-headless)");
  }
  const [python, script, ...modelOptions] = opts.model;
  const ns = Array.from(new Set([...SAMPLE_NS, ...pictures.SWEEP_NS]));
  const samples = [1, 2, 3].flatMap((rule) => ns.flatMap((n) => ["--sample", rule + ":" + n]))
    .concat(Object.entries(PAGE_RULE_NS).flatMap(([rule, list]) => list.flatMap((n) => ["--sample", rule + ":" + n])))
    .concat(PAGE_RULE_NS[9].flatMap((n) => ["--sample", "2:" + n]))
    .concat([5, 6, 7, 8].flatMap((rule) => SUM_NS.flatMap((n) => ["--sample", rule + ":" + n, "--sample", rule + ":" + n / 2])));
  const expected = JSON.parse(execFileSync(python, [script, "page", ...modelOptions, ...samples],
    { encoding: "utf8", maxBuffer: 1 << 24 }));
  const truth = programTruth(expected);
  checkBuiltFiles(opts.site, expected);
  const policy = checkPolicies(opts.site);

  const server = await serve(opts.site, policy);
  const base = "http://127.0.0.1:" + server.address().port;
  if (opts.htmlChecker) {
    await htmlChecker(opts.site, base + "/integrate/");
  }
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "integrate-browser-"));
  // The page, and the page as built with no script: served, or the page in
  // one file, alone in a folder, from file://.
  let home = base + "/integrate/";
  let plain = base + "/plain/";
  if (opts.offline) {
    const alone = fs.mkdtempSync(path.join(os.tmpdir(), "integrate-offline-"));
    const html = fs.readFileSync(path.join(opts.site, OFFLINE_FILE), "utf8");
    fs.writeFileSync(path.join(alone, OFFLINE_FILE), html);
    fs.writeFileSync(path.join(alone, "plain.html"), withoutScripts(html));
    home = url.pathToFileURL(path.join(alone, OFFLINE_FILE)).href;
    plain = url.pathToFileURL(path.join(alone, "plain.html")).href;
  }
  const browser = await launch(puppeteer, opts.browser, profile);
  try {
    const version = await browser.version();
    console.log("browser: " + version);
    await checkPlain(browser, plain, truth, expected);
    await checkPolicyHolds(browser, home, opts.offline ? "the page in one file" : "the page served");

    const { page, errors: consoleErrors } = await openPage(browser, null, { instrumented: true });
    // The page in one file asks for nothing beyond itself.
    const beyond = [];
    page.on("request", (request) => opts.offline && !/^(blob|data):/.test(request.url()) &&
      request.url().split("?")[0] !== home && beyond.push(request.url()));

    const started = Date.now();
    await page.goto(home, { waitUntil: "load" });
    await page.waitForFunction(() => !document.querySelector("#methods button").disabled ||
      document.getElementById("status").classList.contains("failed"), { timeout: 30000 });
    const timing = await page.evaluate(() => ({
      firstContent: performance.getEntriesByName("first-contentful-paint")[0]?.startTime,
      ready: performance.getEntriesByName("explorer-ready")[0]?.startTime,
    }));
    console.log("first content " + (timing.firstContent === undefined ? "not reported" : timing.firstContent.toFixed(0) + " ms") +
      ", explorer ready " + (timing.ready === undefined ? "never" : timing.ready.toFixed(0) + " ms") +
      " after navigation (" + (Date.now() - started) + " ms in all, with the browser's start)");
    expect(timing.ready !== undefined, "the module loaded and the explorer became ready");
    if (opts.offline) {
      console.log("the page in one file, from file://, shows its first result " + (timing.ready === undefined ? "never"
        : timing.ready.toFixed(0) + " ms") + " after navigation");
    } else {
      // The first view: what the browser fetched before the page's load event.
      const firstView = await page.evaluate(() => {
        const loaded = performance.getEntriesByType("navigation")[0].loadEventStart;
        return performance.getEntriesByType("resource").filter((entry) => entry.startTime < loaded)
          .map((entry) => new URL(entry.name).pathname.split("/").pop());
      });
      const firstBytes = ["index.html", ...firstView].reduce((sum, name) => sum + fs.statSync(path.join(opts.site, name)).size, 0);
      console.log("first view, fetched before the load event: " + firstView.join(", ") + ": " + firstBytes + " bytes with the page");
      expect(firstBytes <= PAGE_LIMIT, "the first view comes to " + firstBytes + " bytes, over " + PAGE_LIMIT);
    }

    await axe(page, "at start");
    await checkMethods(page, expected);
    await axe(page, "Romberg chosen");
    await checkDrawn(page, truth, expected, "n", "drawn again");
    await checkLegends(page, "with the scripts", true);
    await checkWideViews(page, "with the scripts");
    await checkAxes(page, truth, expected);
    const programModule = await typedModule(opts.site, { f: PROGRAM_F, a: "0", b: "0.8" });
    await checkFair(page, truth, programModule, "program");
    for (const tolerance of ["1e-6", "1e-13"]) {
      await checkAdaptive(page, truth, programModule, tolerance, "program");
    }
    await checkExplorer(page, expected, truth);
    await checkHandBounds(page);
    await checkSums(page, truth, "explorer, the program's f");
    // Gauss-Legendre's nodes come from the typed module, the first file of
    // a typed f's the program's page loads.
    const typedAsked = served.filter((name) => TYPED_FILES.includes(name));
    expect(typedAsked.length === 0, "the program's page loads no typed f's file before a Gauss\u2013Legendre rule: " +
      typedAsked.join(", "));
    await checkPageRules(page, truth);
    await checkData(page, truth);
    await checkRombergOwn(page, truth);
    await setExplorer(page, 3, "7");
    await axe(page, "an unusable n");
    await checkNodeTable(page, truth, (x) => 0.2 + 25 * x - 200 * Math.pow(x, 2) + 675 * Math.pow(x, 3) -
      900 * Math.pow(x, 4) + 400 * Math.pow(x, 5));
    await checkSlider(page, expected);
    await checkFigures(page, truth, opts.browser);
    const contrast = await page.evaluate(read.seriesContrast);
    expect(contrast.length >= 12 && contrast.every((c) => c.contrast >= 3),
      "every series is drawn at 3:1 or more on white: " + contrast.filter((c) => c.contrast < 3).map((c) => c.series + " " +
        c.contrast.toFixed(2)));
    const groups = await page.evaluate(() => Array.from(document.querySelectorAll("th[scope=colgroup]"))
      .filter((th) => th.closest("table").querySelector("colgroup") === null).length);
    expect(groups === 0, "scope=colgroup only in a table with its colgroups: " + groups + " without");
    await setExplorer(page, 3, "8");
    await page.evaluate(() => { document.getElementById("errors-details").open = true; });
    await axe(page, "the error table open");
    for (const width of WIDTHS) {
      await checkWidth(page, width, opts.screenshots, opts.browser + (opts.offline ? "-offline" : ""));
      await axe(page, width + " px");
    }
    // In forced colours the chosen method stays marked.
    let forced = true;
    let session = null;
    try {
      session = await page.createCDPSession();
      await session.send("Emulation.setEmulatedMedia", { features: [{ name: "forced-colors", value: "active" }] });
    } catch (error) {
      forced = false;
      console.log("forced colours: this browser's driver cannot emulate them (" + error.message + ")");
    }
    if (forced) {
      const fills = await page.evaluate(() => Array.from(document.querySelectorAll("#methods button"),
        (button) => [button.getAttribute("aria-pressed"), getComputedStyle(button).backgroundColor]));
      const pressed = fills.filter(([state]) => state === "true").map(([, fill]) => fill);
      const others = fills.filter(([state]) => state !== "true").map(([, fill]) => fill);
      expect(pressed.length === 1 && !others.includes(pressed[0]),
        "in forced colours the chosen method keeps a fill of its own: " + JSON.stringify(fills));
      await session.send("Emulation.setEmulatedMedia", { features: [] });
    }

    const shift = await page.evaluate(() => window.__test);
    if (shift.shiftMeasured) {
      console.log("layout shift: " + shift.shift.toFixed(4));
      expect(shift.shift <= 0.01, "the layout shifted by " + shift.shift.toFixed(4));
    } else {
      console.log("layout shift: not reported by this browser");
    }
    expect(consoleErrors.length === 0, "no console error and no breach of the page's policy: " + consoleErrors.join("; "));
    await checkPrint(page);

    // Without its module, the page still shows the files, and says why
    // nothing runs.
    if (!opts.offline) {
      const { page: bare, errors: bareErrors } = await watchedPage(browser);
      await bare.goto(base + "/no-module/", { waitUntil: "load" });
      await bare.waitForFunction(() => document.getElementById("status").classList.contains("failed"), { timeout: 30000 });
      const said = await bare.evaluate(() => document.getElementById("status").textContent);
      console.log("without its module the page says: " + said);
      expect(/could not be loaded/.test(said), "a missing module is reported in words");
      const breaches = bareErrors.filter((error) => error.startsWith(BREACH));
      expect(breaches.length === 0, "without its module: no breach of the page's policy: " + breaches.join("; "));
    }
    if (!opts.offline) {
      await checkFromFile(browser, opts.site);
    }
    await checkLink(browser, home, expected);
    await typedChecks(browser, home, opts, expected, { setExplorer, withSign, unsign, checkSums });
    await typedLimits(browser, home);
    expect(beyond.length === 0, "the page in one file asks for nothing beyond itself: " + beyond.join(", "));
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(failures.length ? failures.length + " failed" : "the page agrees with the model in " + opts.browser);
  process.exit(failures.length ? 1 : 0);
}

main().catch((error) => {
  console.error(error && error.stack ? error.stack : error);
  process.exit(1);
});
