// The browser edition in a real browser, Debian's chromium or firefox-esr,
// driven through puppeteer-core (DevTools for Chromium, WebDriver BiDi for
// Firefox), against the independent model.
//
//   node page_test.js --browser chromium|firefox --site DIR --screenshots DIR
//                     [--html-checker] -- PYTHON MODEL-SCRIPT [MODEL-OPTION...]
//
// The expectations come from the model (reference_results.py page, with the
// target's pow through MODEL-OPTIONs). Checks:
// - the page as built, before any script: the four files, the Romberg
//   triangle and the plotted errors equal the model's; its files are the
//   page's and nothing else; its first view, what the browser fetches before
//   the load event (the module comes after), within 150 KB;
// - with the module: each method chosen from the keyboard runs again in the
//   module and shows, and saves, the model's file; the Romberg triangle's
//   cells sit in their columns; the explorer's values at n = 2, 6, 100 and
//   8192 are the model's doubles, and an unusable n is refused in words;
// - the picture: printed errors placed on a logarithmic axis from the error
//   column, true errors, the legend's colours, the chosen rule marked;
// - at 320, 390, 768 and 1280 px: no sideways scroll of the page, SVG text
//   of 11 px or more, nothing clipped without a focusable scroller; at 390
//   the first screen shows a result;
// - axe-core: no violation, best practices included, in each state and
//   width; the chosen method marked in forced colours (where the driver
//   can emulate them); no console error; no layout shift (where the browser
//   reports them);
// - a module that does not arrive is reported in words;
// - a typed f (typedChecks below): through the fields and through a link,
//   4/(1+x*x) on [0, 1] gives the files (shown and saved), the explorer's
//   doubles and shapes, the table of orders and the digits of pi that this
//   test computes itself; a refused f or end shows its message beside its
//   field and leaves the function shown, and a link that cannot be read its
//   message, then the program's page; 1/sqrt(x) runs the mid-point rule,
//   while the trapezoid says that f(0) is infinite and draws and plots
//   nothing; sqrt(x) shows Simpson's order 1.5; the back button walks back
//   through the functions; the program's page never loads the typed f's
//   files; opened from a file, the page says how to serve it; the time to
//   each step and the longest task meanwhile are reported, not checked;
// - with --html-checker, the Nu HTML checker: no error or warning on the
//   page and its stylesheet.
// Exits 77 (skipped) where the browser or the tools are missing.
"use strict";

const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const { execFileSync, spawnSync } = require("child_process");

const SKIPPED = 77;
// What the default page loads before it is shown, then its module, and what
// only a typed f loads.
const FIRST_VIEW = ["app.js", "index.html", "render.js", "style.css"];
const PROGRAM_MODULE = ["integrate.js", "integrate.wasm"];
const TYPED_FILES = ["typed.js", "typed.wasm", "typed_worker.js"];
const PAGE_FILES = [...FIRST_VIEW, ...PROGRAM_MODULE, ...TYPED_FILES].sort();
const PAGE_LIMIT = 150 * 1024;
const WIDTHS = [320, 390, 768, 1280];
const SAMPLE_NS = [2, 6, 100, 8192];
const UNUSABLE_NS = ["3", "0", "8194", "", "-4", "2.5", "1e3"];
const BROWSERS = {
  chromium: { browser: "chrome", executable: "/usr/bin/chromium", package: "chromium",
    args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync"] },
  firefox: { browser: "firefox", executable: "/usr/bin/firefox-esr", package: "firefox-esr", args: [] },
};
const TOOLS = path.join(__dirname, "node_modules");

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
    model, htmlChecker: args.includes("--html-checker") };
}

// Serves DIR under /integrate/ (a sub-path, as a static host might), and the
// same page without its module under /no-module/. Each file served is
// recorded in served.
const served = [];
function serve(dir) {
  const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
    ".wasm": "application/wasm" };
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, "http://localhost");
    const match = /^\/(integrate|no-module)\/([a-z_.]*)$/.exec(url.pathname);
    const name = match && (match[2] || "index.html");
    if (!match || !PAGE_FILES.includes(name) || (match[1] === "no-module" && name === "integrate.wasm")) {
      response.writeHead(404).end();
      return;
    }
    served.push(name);
    response.writeHead(200, { "Content-Type": types[path.extname(name)] });
    response.end(fs.readFileSync(path.join(dir, name)));
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

const failures = [];
function expect(condition, what) {
  if (!condition) {
    failures.push(what);
    console.log("FAILED: " + what);
  }
}

// ---- The page as built ------------------------------------------------------

function decode(html) {
  return html.replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&quot;/g, '"').replace(/&amp;/g, "&");
}

function checkBuiltPage(site, expected) {
  const names = fs.readdirSync(site).sort();
  expect(JSON.stringify(names) === JSON.stringify(PAGE_FILES), "the site holds the page's files alone: " + names);
  const bytes = (names) => names.reduce((sum, name) => sum + fs.statSync(path.join(site, name)).size, 0);
  console.log("the page's first view: " + bytes(FIRST_VIEW) + " bytes; with its module, loaded after it is shown: " +
    bytes([...FIRST_VIEW, ...PROGRAM_MODULE]) + "; the typed f's files: " + bytes(TYPED_FILES));
  const html = fs.readFileSync(path.join(site, "index.html"), "utf8");
  for (const method of [1, 2, 3, 4]) {
    const name = "Result_" + method + ".txt";
    const found = new RegExp('id="file-' + method + '"[^]*?<pre[^>]*>([^]*?)</pre>').exec(html);
    expect(found && decode(found[1]) === expected.files[name], "built page: " + name + " is the model's");
  }
}

// ---- In the browser ---------------------------------------------------------

// Before any of the page's scripts: count the calls into the module, keep
// what is saved, and record layout shifts.
function instrument() {
  window.__test = { calls: 0, saved: [], shift: 0 };
  const wrap = (exports) => {
    const counted = {};
    for (const [name, value] of Object.entries(exports)) {
      counted[name] = typeof value === "function"
        ? (...args) => { window.__test.calls++; return value(...args); } : value;
    }
    return counted;
  };
  const withCount = (result) => ({ module: result.module, instance: { exports: wrap(result.instance.exports) } });
  const streaming = WebAssembly.instantiateStreaming;
  WebAssembly.instantiateStreaming = (...args) => streaming.apply(WebAssembly, args).then(withCount);
  const plain = WebAssembly.instantiate;
  WebAssembly.instantiate = (...args) => plain.apply(WebAssembly, args).then((r) => (r.instance ? withCount(r) : r));
  const createObjectURL = URL.createObjectURL;
  URL.createObjectURL = (blob) => {
    window.__test.saved.push(blob);
    return createObjectURL.call(URL, blob);
  };
  HTMLAnchorElement.prototype.click = function () {}; // no real download
  // A browser that does not report layout shifts ignores the request.
  window.__test.shiftMeasured = PerformanceObserver.supportedEntryTypes.includes("layout-shift");
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      if (!entry.hadRecentInput) {
        window.__test.shift += entry.value;
      }
    }
  }).observe({ type: "layout-shift", buffered: true });
  // The tasks on the page's thread over 50 ms, where the browser reports them.
  window.__test.long = PerformanceObserver.supportedEntryTypes.includes("longtask") ? [] : undefined;
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      window.__test.long.push({ start: entry.startTime, duration: entry.duration });
    }
  }).observe({ type: "longtask", buffered: true });
}

async function press(page, selector) {
  await page.focus(selector);
  await page.keyboard.press("Enter");
}

async function shownFile(page) {
  return page.evaluate(() => {
    const shown = Array.from(document.querySelectorAll(".file")).filter((f) => getComputedStyle(f).display !== "none");
    return shown.map((f) => ({ method: Number(f.dataset.method), text: f.querySelector("pre").textContent }));
  });
}

async function checkMethods(page, expected) {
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
    const saved = await page.evaluate(async () => {
      const blob = window.__test.saved.pop();
      return blob ? blob.text() : null;
    });
    expect(saved === expected.files[name], name + ": the file saved is the model's");
  }
  const romberg = await page.evaluate(() => ({
    visible: getComputedStyle(document.getElementById("romberg-section")).display !== "none",
    heads: Array.from(document.querySelectorAll("#romberg thead th"), (th) => th.textContent),
    rows: Array.from(document.querySelectorAll("#romberg tbody tr"), (tr) =>
      Array.from(tr.querySelectorAll("td[data-column]"), (td) => td.textContent)),
    percents: Array.from(document.querySelectorAll("#romberg tbody td.percent"), (td) => td.textContent),
  }));
  const fileRows = expected.files["Result_4.txt"].split("\n").filter((line) => line !== "")
    .map((line) => line.split(" \t").filter((field) => field !== ""));
  const columns = Math.max(...fileRows.map((fields) => fields.length - 2));
  const wanted = fileRows.map((fields) => {
    const entries = fields.slice(1, -1);
    return Array.from({ length: columns }, (_, j) => entries[j] || "");
  });
  expect(romberg.visible, "the Romberg triangle shows beside its file");
  expect(JSON.stringify(romberg.rows) === JSON.stringify(wanted), "each Romberg entry sits in its own column");
  expect(JSON.stringify(romberg.percents) === JSON.stringify(fileRows.map((f) => f[f.length - 1].replace(/[()]/g, ""))),
    "each Romberg row's percent error is the file's");
  expect(romberg.heads.slice(0, 5).join("|") === "k|panels|trapezoid|Simpson|Boole", "the Romberg columns are named");
}

async function setExplorer(page, rule, text) {
  await page.click("input[name=rule][value='" + rule + "']");
  await page.click("#n");
  await page.evaluate(() => { document.getElementById("n").value = ""; });
  if (text !== "") {
    await page.type("#n", text);
  }
  await page.evaluate(() => document.getElementById("n").dispatchEvent(new Event("input", { bubbles: true })));
  return page.evaluate(() => ({
    value: document.getElementById("rule-value").textContent,
    full: document.getElementById("rule-value").dataset.value,
    error: document.getElementById("rule-error").textContent,
    invalid: document.getElementById("n").getAttribute("aria-invalid"),
    help: document.getElementById("n-help").textContent,
    shapes: document.querySelectorAll("#geometry .shapes > *").length,
    chosen: document.querySelector("#convergence .series.chosen")?.dataset.series,
  }));
}

async function checkExplorer(page, expected) {
  const keys = ["midpoint", "trapezoid", "simpson"];
  for (const rule of [1, 2, 3]) {
    for (const n of SAMPLE_NS) {
      const want = expected.samples[rule + ":" + n];
      const got = await setExplorer(page, rule, String(n));
      expect(got.full !== undefined && Number(got.full) === Number(want.value),
        "explorer, rule " + rule + ", n = " + n + ": the double is the model's " + want.value + " (got " + got.full + ")");
      expect(got.value === want.printed && got.error === want.error,
        "explorer, rule " + rule + ", n = " + n + ": printed as the files print it");
      const panels = rule === 2 ? n : n / 2;
      expect(got.shapes === (n <= 64 ? panels : 0), "explorer, rule " + rule + ", n = " + n + ": " + got.shapes + " shapes");
      expect(got.chosen === keys[rule - 1], "explorer, rule " + rule + ": the rule is marked in the picture");
    }
  }
  for (const text of UNUSABLE_NS) {
    const got = await setExplorer(page, 3, text);
    expect(got.invalid === "true" && /even whole number from 2 to 8192/.test(got.help) &&
      got.full === undefined && got.value === "\u2014",
    "explorer: n = '" + text + "' is refused in words, and nothing is shown for it");
  }
  await setExplorer(page, 1, "8");
}

async function checkPicture(page, expected) {
  const picture = await page.evaluate(() => {
    const ticks = Array.from(document.querySelectorAll("#convergence > text"))
      .filter((t) => t.querySelector("tspan"))
      .map((t) => ({ exponent: Number(t.textContent.slice(2).replace("\u2212", "-")), y: Number(t.getAttribute("y")) }));
    const series = {};
    for (const group of document.querySelectorAll("#convergence .series")) {
      series[group.dataset.series] = {
        colour: group.getAttribute("fill"),
        printed: Array.from(group.querySelectorAll(".printed [data-n]"), (p) => {
          const box = p.getBBox();
          return { n: p.dataset.n, error: p.dataset.error, y: box.y + box.height / 2 };
        }),
        trueCount: group.querySelectorAll(".true [data-n]").length,
      };
    }
    const legend = Array.from(document.querySelectorAll(".legend li"), (li) => ({
      label: li.textContent.trim(), colour: li.querySelector("[fill]")?.getAttribute("fill") }));
    return { ticks, series, legend };
  });
  // y of an error from two labelled ticks: a logarithmic axis.
  const [a, b] = [picture.ticks[0], picture.ticks[picture.ticks.length - 1]];
  const yOf = (error) => a.y - 5 + ((Math.log10(error) - a.exponent) / (b.exponent - a.exponent)) * (b.y - a.y);
  const files = { midpoint: "Result_1.txt", trapezoid: "Result_2.txt", simpson: "Result_3.txt" };
  for (const [key, name] of Object.entries(files)) {
    const rows = expected.files[name].split("\n").slice(3).filter((line) => line.trim() !== "")
      .map((line) => line.trim().split(/\s+/));
    const got = picture.series[key];
    expect(got && JSON.stringify(got.printed.map((p) => [p.n, p.error])) ===
      JSON.stringify(rows.filter((r) => Number(r[2]) > 0).map((r) => [r[0], r[2]])),
    key + ": the printed errors plotted are the file's error column");
    expect(got && got.printed.every((p) => Math.abs(p.y - yOf(Number(p.error))) < 1),
      key + ": each printed error sits at its place on a logarithmic axis");
    expect(got && got.trueCount >= 12, key + ": the true errors are plotted");
  }
  const labels = { "mid-point": "midpoint", trapezoidal: "trapezoid", Simpson: "simpson" };
  for (const item of picture.legend.filter((item) => labels[item.label])) {
    expect(item.colour === picture.series[labels[item.label]].colour,
      "the legend's " + item.label + " has its series' colour");
  }
}

// Every width: no sideways scroll, SVG text of 11 px or more, every clipped
// box a focusable scroller.
async function checkWidth(page, width, screenshots, label) {
  await page.setViewport({ width, height: width < 600 ? 844 : 900 });
  const found = await page.evaluate(() => {
    const root = document.documentElement;
    const small = [];
    for (const text of document.querySelectorAll("svg text, svg tspan")) {
      if (text.getClientRects().length === 0) {
        continue; // not rendered
      }
      const size = parseFloat(getComputedStyle(text).fontSize) * text.getScreenCTM().a;
      if (size < 11) {
        small.push(text.textContent + " " + size.toFixed(1) + " px");
      }
    }
    const clipped = [];
    for (const element of document.querySelectorAll("body *")) {
      // A text field scrolls its own text with the caret.
      if (element.scrollWidth > element.clientWidth + 1 && element.clientWidth > 0 &&
          !(element instanceof SVGElement) && !(element instanceof HTMLInputElement)) {
        const style = getComputedStyle(element);
        const scrolls = /auto|scroll/.test(style.overflowX) && element.tabIndex >= 0;
        if (!scrolls && style.overflowX !== "visible") {
          clipped.push(element.tagName + "#" + element.id + "." + element.className);
        }
      }
    }
    const result = document.querySelector(".file.chosen pre") || document.querySelector(".file pre");
    return { overflow: root.scrollWidth - root.clientWidth, small, clipped,
      resultTop: result.getBoundingClientRect().top };
  });
  expect(found.overflow <= 0, label + " at " + width + " px: the page scrolls sideways by " + found.overflow + " px");
  expect(found.small.length === 0, label + " at " + width + " px: SVG text under 11 px: " + found.small.join(", "));
  expect(found.clipped.length === 0, label + " at " + width + " px: clipped without a way to scroll: " + found.clipped);
  if (width === 390) {
    expect(found.resultTop < 844 - 60, "at 390 px the first screen shows the result (it starts at " + found.resultTop + " px)");
  }
  await page.screenshot({ path: path.join(screenshots, "web-" + label + "-" + width + ".png"), fullPage: width === 1280 });
}

async function axe(page, state) {
  await page.addScriptTag({ content: fs.readFileSync(path.join(TOOLS, "axe-core", "axe.min.js"), "utf8") });
  const violations = await page.evaluate(async () => {
    const result = await window.axe.run(document, { resultTypes: ["violations"] });
    return result.violations.map((v) => v.id + " (" + v.nodes.length + ")");
  });
  expect(violations.length === 0, "axe-core, " + state + ": " + violations.join(", "));
}

function htmlChecker(site) {
  const jar = path.join(TOOLS, "vnu-jar", "build", "dist", "vnu.jar");
  for (const [file, extra] of [["index.html", []], ["style.css", ["--css"]]]) {
    try {
      execFileSync("java", ["-jar", jar, "--Werror", ...extra, path.join(site, file)], { stdio: "pipe" });
      console.log("Nu HTML checker: " + file + ": no error, no warning");
    } catch (error) {
      expect(false, "Nu HTML checker on " + file + ":\n" + String(error.stderr || error.message));
    }
  }
}


// ---- A typed f ----------------------------------------------------------------

// The composite rules over f as the program's C++ runs them
// (quadrature/composite_rules.hpp): x advanced by repeated addition of h,
// each sum in its order. With f made of + - * / alone, these doubles are the
// module's, bit for bit.
const RULES = {
  1: (f, a, b, n) => {
    const h = (b - a) / n;
    let x = a + h;
    let sum = 0.0;
    do {
      sum = f(x) + sum;
      x = 2.0 * h + x;
    } while (x < b);
    return (((b - a) * sum) * 2.0) / n;
  },
  2: (f, a, b, n) => {
    const h = (b - a) / n;
    let x = a;
    let sum = f(x);
    x = x + h;
    for (let i = 0; i < n - 1; i++) {
      sum = 2.0 * f(x) + sum;
      x = x + h;
    }
    sum = f(b) + sum;
    return ((b - a) * sum) / (2.0 * n);
  },
  3: (f, a, b, n) => {
    const h = (b - a) / n;
    let x = a;
    let sum = f(x);
    x = x + h;
    while (b - 2.0 * h > x) {
      sum = 4.0 * f(x) + sum;
      x = x + h;
      sum = 2.0 * f(x) + sum;
      x = x + h;
    }
    sum = 4.0 * f(x) + sum;
    sum = f(b) + sum;
    return ((b - a) * sum) / (3.0 * n);
  },
};
// The function typed: its integral over [0, 1] is pi, whose nearest double
// is Math.PI; its digits below, to 50 decimals, are the textbooks'.
const TYPED = { f: "4/(1+x*x)", a: "0", b: "1", at: (x) => 4 / (1 + x * x) };
const PI_DIGITS = "3.14159265358979323846264338327950288419716939937510";

// A sweep file as the program prints it (%.8f is the correctly rounded
// decimal, as toFixed), under the title and header of the model's file.
function sweepFile(modelFile, rule) {
  let text = modelFile.split("\n").slice(0, 3).join("\n") + "\n";
  for (let n = 2; n <= 8192; n *= 2) {
    const value = RULES[rule](TYPED.at, 0, 1, n);
    text += n + " \t" + value.toFixed(8) + " \t" + Math.abs(value - Math.PI).toFixed(8) + " \n";
  }
  return text;
}

// Waits for what the page should come to; a failed check, not a stop, when
// it does not.
async function settle(page, what, condition, ...args) {
  try {
    await page.waitForFunction(condition, { timeout: 60000 }, ...args);
  } catch (error) {
    expect(false, what + ": not seen within 60 s");
  }
}

// Waits until the typed f asked for has its files shown (the count-th time).
const typedReady = (page, count) => settle(page, "a typed f's files (number " + count + ")",
  (count) => performance.getEntriesByName("typed-ready").length >= count, count);

// Waits until the page has refused what it was given (the count-th time).
const refused = (page, count) => settle(page, "a refusal (number " + count + ")",
  (count) => performance.getEntriesByName("typed-refused").length >= count, count);

async function typeField(page, name, text) {
  await page.click("#field-" + name, { clickCount: 3 });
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
  await page.click("input[name=rule][value='" + rule + "']");
  await page.evaluate((n) => {
    const input = document.getElementById("n");
    input.value = String(n);
    input.dispatchEvent(new Event("input", { bubbles: true }));
  }, n);
  await settle(page, "the explorer at rule " + rule + ", n = " + n,
    (shown) => document.getElementById("geometry").dataset.shown === shown, rule + ":" + n);
  return page.evaluate(() => ({
    full: document.getElementById("rule-value").dataset.value,
    value: document.getElementById("rule-value").textContent,
    note: document.getElementById("geometry-note").textContent,
    shapes: document.querySelectorAll("#geometry .shapes > *").length,
  }));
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
    text: message.textContent, marked: message.classList.contains("invalid") }];
})));

async function typedChecks(browser, base, opts, expected) {
  const page = await browser.newPage();
  const errors = [];
  page.on("console", (message) => message.type() === "error" && errors.push(message.text()));
  page.on("pageerror", (error) => errors.push(String(error)));
  await page.evaluateOnNewDocument(instrument);
  await page.setViewport({ width: 1280, height: 900 });
  await page.goto(base + "/integrate/", { waitUntil: "load" });
  await settle(page, "the program's module", () => !document.querySelector("#methods button").disabled);

  // Through the fields: 4/(1+x*x) on [0, 1].
  await typeProblem(page, TYPED);
  await typedReady(page, 1);
  const timing = await page.evaluate(() => {
    const at = (name) => performance.getEntriesByName(name).pop()?.startTime;
    const long = window.__test.long;
    return { asked: at("typed-asked"), curve: at("typed-curve"), reference: at("typed-reference"), ready: at("typed-ready"),
      longest: long && Math.max(0, ...long.filter((task) => task.start >= at("typed-asked")).map((task) => task.duration)) };
  });
  console.log("typed f, cold: read and drawn " + (timing.curve - timing.asked).toFixed(0) + " ms, reference " +
    (timing.reference - timing.asked).toFixed(0) + " ms, files, picture and explorer " +
    (timing.ready - timing.asked).toFixed(0) + " ms after Enter; longest task on the page's thread meanwhile: " +
    (timing.longest === undefined ? "not reported by this browser" : timing.longest.toFixed(0) + " ms"));
  const query = new URL(page.url()).searchParams;
  expect(query.get("f") === TYPED.f && query.get("a") === TYPED.a && query.get("b") === TYPED.b,
    "typed f: the link holds f, a and b: " + page.url());
  const integral = await page.evaluate(() => document.getElementById("typed-integral").textContent);
  const digits = (integral.match(/[0-9.]+/) || [""])[0];
  expect(digits.replace(".", "").length >= 30 && PI_DIGITS.startsWith(digits.slice(0, -1)),
    "typed f: the integral is shown to 30 digits or more, those of pi: " + integral);
  for (const rule of [1, 2, 3]) {
    const name = "Result_" + rule + ".txt";
    const shown = await fileShown(page, rule);
    expect(shown.text === sweepFile(expected.files[name], rule), "typed f: " + name + " is the one computed here:\n" + shown.text);
    await press(page, "#file-" + rule + " button.save");
    const saved = await page.evaluate(async () => {
      const blob = window.__test.saved.pop();
      return blob ? blob.text() : null;
    });
    expect(saved === shown.text, "typed f: " + name + " is saved as shown");
    for (const n of SAMPLE_NS) {
      const got = await typedExplorer(page, rule, n);
      const want = RULES[rule](TYPED.at, 0, 1, n);
      expect(got.full !== undefined && Number(got.full) === want,
        "typed f, explorer, rule " + rule + ", n = " + n + ": the double is " + want + " (got " + got.full + ")");
      const panels = rule === 2 ? n : n / 2;
      expect(got.shapes === (n <= 64 ? panels : 0), "typed f, explorer, rule " + rule + ", n = " + n + ": " + got.shapes + " shapes");
    }
  }
  // The table of orders: each ratio of true errors, against Math.PI.
  const table = await page.evaluate(() => Array.from(document.querySelectorAll("#orders tbody tr"), (row) =>
    Array.from(row.querySelectorAll("td"), (cell) => cell.textContent)));
  const shown = (value) => (Number.isFinite(value) ? value.toFixed(2) : "\u2014");
  const wantTable = [];
  for (let n = 4; n <= 8192; n *= 2) {
    wantTable.push([1, 2, 3].flatMap((rule) => {
      const ratio = Math.abs(RULES[rule](TYPED.at, 0, 1, n / 2) - Math.PI) / Math.abs(RULES[rule](TYPED.at, 0, 1, n) - Math.PI);
      return [shown(ratio), shown(Math.log2(ratio))];
    }));
  }
  expect(JSON.stringify(table) === JSON.stringify(wantTable), "typed f: the table of orders is the one computed here: " +
    JSON.stringify(table.slice(-2)) + " against " + JSON.stringify(wantTable.slice(-2)));
  const romberg = await fileShown(page, 4);
  const triangle = await page.evaluate(() => ({ rows: document.querySelectorAll("#romberg tbody tr").length,
    stop: document.getElementById("romberg-stop").textContent }));
  expect(romberg.text !== null && triangle.rows === romberg.text.split("\n").filter((line) => line !== "").length &&
    /tolerance|limit/.test(triangle.stop), "typed f: Romberg's file, its triangle, and how it stopped: " + triangle.stop);
  await axe(page, "a typed f");

  // A refused f, and a refused end: each message beside its own field, and
  // nothing else changes.
  const before = page.url();
  await typeProblem(page, { f: "2x", a: "0", b: "1" });
  await refused(page, 1);
  let marks = await fieldMessages(page);
  expect(marks.f.invalid && marks.f.described && marks.f.marked && /2\*x/.test(marks.f.text) && !marks.a.invalid && !marks.b.invalid,
    "a refused f: its message, which suggests 2*x, is beside f(x): " + JSON.stringify(marks));
  expect(page.url() === before, "a refused f leaves the link as it was");
  await axe(page, "a refused f");
  await typeProblem(page, { f: "x", a: "0", b: "1/0" });
  await refused(page, 2);
  marks = await fieldMessages(page);
  expect(marks.b.invalid && marks.b.described && marks.b.text !== "" && !marks.f.invalid && !marks.a.invalid,
    "an end that is not finite: its message is beside to: " + JSON.stringify(marks));
  const still = await typedExplorer(page, 3, 6);
  expect(Number(still.full) === RULES[3](TYPED.at, 0, 1, 6), "after the refusals, the explorer still runs 4/(1+x*x): " + still.full);

  // 1/sqrt(x) from its example: the mid-point rule runs, the trapezoid says
  // that f(0) is not finite, and nothing is drawn or plotted for it.
  await page.click("#presets button[data-f='1/sqrt(x)']");
  await typedReady(page, 2);
  const midpoint = await typedExplorer(page, 1, 8);
  expect(Number.isFinite(Number(midpoint.full)) && midpoint.shapes === 4,
    "1/sqrt(x): the mid-point rule runs and draws its rectangles: " + JSON.stringify(midpoint));
  const trapezoid = await typedExplorer(page, 2, 8);
  expect(trapezoid.full === undefined && trapezoid.value === "\u2014" && trapezoid.shapes === 0 &&
    /\bx = 0\b/.test(trapezoid.note) && /inf/i.test(trapezoid.note),
  "1/sqrt(x): the trapezoidal rule says that f(0) is infinite, and shows nothing: " + JSON.stringify(trapezoid));
  const refusal = await fileShown(page, 2);
  expect(refusal.text === null && /\bx = 0\b/.test(refusal.refusal || "") && /inf/i.test(refusal.refusal || ""),
    "1/sqrt(x): Result_2.txt says why it was not written: " + JSON.stringify(refusal));
  const plotted = await page.evaluate(() => ["midpoint", "trapezoid", "simpson"].map((key) =>
    document.querySelectorAll("#convergence [data-series=" + key + "] [data-n]").length));
  expect(plotted[0] > 0 && plotted[1] === 0 && plotted[2] === 0,
    "1/sqrt(x): only the mid-point rule's errors are plotted: " + plotted);
  await axe(page, "a rule that cannot run");

  // Back: to 4/(1+x*x), then to the program's page.
  await page.goBack();
  await typedReady(page, 3);
  let fields = await fieldsShown(page);
  const back = await fileShown(page, 1);
  expect(fields.join(" ") === "4/(1+x*x) 0 1" && back.text === sweepFile(expected.files["Result_1.txt"], 1),
    "back: 4/(1+x*x) again, in the fields and the files: " + fields);
  await page.goBack();
  await settle(page, "back to the program's page",
    () => location.search === "" && document.querySelector("[data-show=program]").hidden === false);
  fields = await fieldsShown(page);
  const program = await fileShown(page, 1);
  expect(fields[0] === "0.2+25*x-200*x^2+675*x^3-900*x^4+400*x^5" && program.text === expected.files["Result_1.txt"],
    "back: the program's integral again: " + fields);
  expect(errors.length === 0, "typed f: no console error: " + errors.join("; "));

  // Through a link, as typed by hand: "+" stays a plus.
  await page.goto(base + "/integrate/?f=sqrt(x)&a=0&b=1", { waitUntil: "load" });
  await typedReady(page, 1);
  fields = await fieldsShown(page);
  const orders = await page.evaluate(() => Array.from(document.querySelectorAll("#orders tbody tr"), (row) =>
    Number(row.querySelectorAll("td[data-series=simpson]")[1].textContent)));
  expect(fields.join(" ") === "sqrt(x) 0 1" && orders.slice(-4).every((order) => Math.abs(order - 1.5) < 0.05),
    "a link to sqrt(x): its fields, and Simpson's order of 1.5: " + orders.slice(-4));
  await page.goto(base + "/integrate/?f=" + encodeURIComponent("4/(1+x*x)").replace("%2B", "+") + "&a=0&b=1", { waitUntil: "load" });
  await typedReady(page, 1);
  expect((await fileShown(page, 3)).text === sweepFile(expected.files["Result_3.txt"], 3),
    "a hand-made link to 4/(1+x*x), with a plain +, gives its files");

  // A link that cannot be read: its message beside its field, then the
  // program's page.
  await page.goto(base + "/integrate/?f=2x&a=0&b=1", { waitUntil: "load" });
  await refused(page, 1);
  marks = await fieldMessages(page);
  const fallback = await page.evaluate(() => ({ search: location.search, status: document.getElementById("status").textContent,
    file: document.querySelector("#file-1 pre").textContent, program: !document.querySelector("[data-show=program]").hidden }));
  expect(marks.f.invalid && /2\*x/.test(marks.f.text) && fallback.program && fallback.search === "" &&
    fallback.file === expected.files["Result_1.txt"] && /link/.test(fallback.status),
  "a link that cannot be read: its message beside f(x), then the program's page: " + JSON.stringify(fallback));
  await page.close();

  // Opened from a file: the way to serve it, in words.
  const local = await browser.newPage();
  await local.goto("file://" + path.resolve(opts.site, "index.html"), { waitUntil: "load" });
  const said = await local.evaluate(() => document.getElementById("status").textContent);
  console.log("opened from a file, the page says: " + said);
  expect(/python3 -m http\.server/.test(said) && !/Failed to fetch/.test(said),
    "opened from a file, the page says how to serve it");
  await local.close();
}

async function main() {
  const opts = options();
  const setup = BROWSERS[opts.browser];
  if (!setup) {
    console.error("--browser chromium or --browser firefox");
    process.exit(2);
  }
  let puppeteer;
  try {
    puppeteer = require(path.join(TOOLS, "puppeteer-core"));
  } catch (error) {
    skip("the browser test's tools are not installed: npm ci --prefix tests/web");
  }
  if (!fs.existsSync(setup.executable)) {
    skip(setup.executable + " is not installed (sudo apt-get install " + setup.package + ")");
  }
  if (opts.htmlChecker && spawnSync("java", ["-version"]).error) {
    skip("java, which runs the HTML checker, is not installed (sudo apt-get install default-jre-headless)");
  }
  const [python, script, ...modelOptions] = opts.model;
  const samples = [1, 2, 3].flatMap((rule) => SAMPLE_NS.flatMap((n) => ["--sample", rule + ":" + n]));
  const expected = JSON.parse(execFileSync(python, [script, "page", ...modelOptions, ...samples],
    { encoding: "utf8", maxBuffer: 1 << 24 }));
  checkBuiltPage(opts.site, expected);
  if (opts.htmlChecker) {
    htmlChecker(opts.site);
  }

  const server = await serve(opts.site);
  const base = "http://127.0.0.1:" + server.address().port;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "integrate-browser-"));
  const browser = await puppeteer.launch({ browser: setup.browser, executablePath: setup.executable,
    headless: true, args: setup.args, userDataDir: profile });
  try {
    const version = await browser.version();
    console.log("browser: " + version);
    const page = await browser.newPage();
    const consoleErrors = [];
    page.on("console", (message) => message.type() === "error" && consoleErrors.push(message.text()));
    page.on("pageerror", (error) => consoleErrors.push(String(error)));
    await page.evaluateOnNewDocument(instrument);
    await page.setViewport({ width: 1280, height: 900 });

    const started = Date.now();
    await page.goto(base + "/integrate/", { waitUntil: "load" });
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
    // The first view: what the browser fetched before the page's load event.
    const firstView = await page.evaluate(() => {
      const loaded = performance.getEntriesByType("navigation")[0].loadEventStart;
      return performance.getEntriesByType("resource").filter((entry) => entry.startTime < loaded)
        .map((entry) => new URL(entry.name).pathname.split("/").pop());
    });
    const firstBytes = ["index.html", ...firstView].reduce((sum, name) => sum + fs.statSync(path.join(opts.site, name)).size, 0);
    console.log("first view, fetched before the load event: " + firstView.join(", ") + ": " + firstBytes + " bytes with the page");
    expect(firstBytes <= PAGE_LIMIT, "the first view comes to " + firstBytes + " bytes, over " + PAGE_LIMIT);

    await axe(page, "at start");
    await checkPicture(page, expected);
    await checkMethods(page, expected);
    await axe(page, "Romberg chosen");
    await checkExplorer(page, expected);
    await setExplorer(page, 2, "7");
    await axe(page, "an unusable n");
    await setExplorer(page, 3, "8");
    await page.evaluate(() => { document.querySelector("details").open = true; });
    await axe(page, "the error table open");
    for (const width of WIDTHS) {
      await checkWidth(page, width, opts.screenshots, opts.browser);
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
    expect(consoleErrors.length === 0, "no console error: " + consoleErrors.join("; "));

    // With JavaScript off: every file, the triangle and the picture show,
    // and the explorer says in its place that it needs JavaScript.
    const plain = await browser.newPage();
    let scriptless = true;
    try {
      await plain.setJavaScriptEnabled(false);
    } catch (error) {
      scriptless = false;
      console.log("JavaScript off: this browser's driver cannot turn it off, so the page as built stands for it");
    }
    if (scriptless) {
      await plain.goto(base + "/integrate/", { waitUntil: "load" });
      const off = await plain.evaluate(() => {
        const shown = (element) => element !== null && element.getClientRects().length > 0;
        return {
          files: Array.from(document.querySelectorAll(".file pre")).filter(shown).length,
          romberg: shown(document.querySelector("#romberg tbody tr")),
          picture: document.querySelectorAll("#convergence [data-n]").length,
          note: shown(document.querySelector(".needs-script")),
          explorer: shown(document.getElementById("explorer")),
        };
      });
      expect(off.files === 4 && off.romberg && off.picture > 0 && off.note && !off.explorer,
        "with JavaScript off the page shows every file, the triangle and the picture, and says the explorer needs it: " +
        JSON.stringify(off));
    }

    // Without its module, the page still shows the files, and says why
    // nothing runs.
    const bare = await browser.newPage();
    await bare.goto(base + "/no-module/", { waitUntil: "load" });
    await bare.waitForFunction(() => document.getElementById("status").classList.contains("failed"), { timeout: 30000 });
    const said = await bare.evaluate(() => document.getElementById("status").textContent);
    console.log("without its module the page says: " + said);
    expect(/could not be loaded/.test(said), "a missing module is reported in words");

    const typedAsked = served.filter((name) => TYPED_FILES.includes(name));
    expect(typedAsked.length === 0, "the program's page loads no typed f's file: " + typedAsked.join(", "));
    await typedChecks(browser, base, opts, expected);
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
