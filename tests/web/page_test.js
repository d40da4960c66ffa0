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
//   page's and nothing else, within 150 KB;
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
const PAGE_FILES = ["app.js", "index.html", "integrate.js", "integrate.wasm", "render.js", "style.css"];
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
// same page without its module under /no-module/.
function serve(dir) {
  const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
    ".wasm": "application/wasm" };
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, "http://localhost");
    const match = /^\/(integrate|no-module)\/([a-z.]*)$/.exec(url.pathname);
    const name = match && (match[2] || "index.html");
    if (!match || !PAGE_FILES.includes(name) || (match[1] === "no-module" && name === "integrate.wasm")) {
      response.writeHead(404).end();
      return;
    }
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
  const size = PAGE_FILES.reduce((sum, name) => sum + fs.statSync(path.join(site, name)).size, 0);
  console.log("the page and its module: " + size + " bytes");
  expect(size <= PAGE_LIMIT, "the page and its module come to " + size + " bytes, over " + PAGE_LIMIT);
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
      if (element.scrollWidth > element.clientWidth + 1 && element.clientWidth > 0 &&
          !(element instanceof SVGElement)) {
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
