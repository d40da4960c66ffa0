// What every part of the browser test shares: the browsers and how they are
// started, the list of failures, pages watched for errors and opened alike,
// waiting for the page, keys and saved files, axe-core, and the instruments
// set in the page before its scripts run.
"use strict";

const fs = require("fs");
const path = require("path");
const { TOOLS } = require("./tools.js");

const failures = [];
function expect(condition, what) {
  if (!condition) {
    failures.push(what);
    console.log("FAILED: " + what);
  }
}

// Before any of the page's scripts: each breach of the page's policy said
// on its console as an error (the browser's own report of one does not
// reach every driver).
const BREACH = "Content-Security-Policy refused ";
function reportBreaches(breach) {
  document.addEventListener("securitypolicyviolation", (event) => {
    console.error(breach + (event.blockedURI || "?") + " by " + event.effectiveDirective +
      (event.sourceFile ? " at " + event.sourceFile + ":" + event.lineNumber : "") + (event.sample ? ": " + event.sample : ""));
  }, true);
}

// A new page, watched from its start: the errors on its console, its
// uncaught exceptions and the breaches of its policy, in errors.
async function watchedPage(browser) {
  const page = await browser.newPage();
  const errors = [];
  page.on("console", (message) => message.type() === "error" && errors.push(message.text()));
  page.on("pageerror", (error) => errors.push(String(error)));
  await page.evaluateOnNewDocument(reportBreaches, BREACH);
  return { page, errors };
}

// Waits for what the page should come to; a failed check, not a stop, when
// it does not.
async function settle(page, what, condition, ...args) {
  try {
    await page.waitForFunction(condition, { timeout: 60000 }, ...args);
    return true;
  } catch (error) {
    expect(false, what + ": not seen within 60 s");
    return false;
  }
}

// A click as a user makes it: on the element once it is scrolled to and
// drawn. The page's lower sections are drawn only near the screen, and a
// click in the same frame as the scroll would land on the undrawn section.
async function click(page, selector, options) {
  await page.$eval(selector, (element) => element.scrollIntoView({ block: "center" }));
  await page.evaluate(() => new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn))));
  await page.click(selector, options);
}

// The text of the elements selector finds, as the reader sees it. The
// page's lower sections are drawn only near the screen, and off it hold no
// rendered text: they are drawn whole for the reading, then as before
// (through their style property, which the page's policy allows, unlike a
// style element of the test's).
const wholeText = (page, selector) => page.evaluate((selector) => {
  const sections = Array.from(document.querySelectorAll("main > section"));
  sections.forEach((section) => section.style.setProperty("content-visibility", "visible", "important"));
  const text = Array.from(document.querySelectorAll(selector), (element) => element.innerText).join(" ");
  sections.forEach((section) => section.style.removeProperty("content-visibility"));
  return text;
}, selector);

async function press(page, selector) {
  await page.focus(selector);
  await page.keyboard.press("Enter");
}

// The last file the page saved, as text, or null; its type and name too.
const lastSaved = (page) => page.evaluate(async () => {
  const saved = window.__test.saved.pop();
  return saved ? { text: await saved.blob.text(), type: saved.blob.type, name: saved.name } : null;
});

// The last file saved, as bytes (for a picture).
const lastSavedBytes = (page) => page.evaluate(async () => {
  const saved = window.__test.saved.pop();
  return saved ? { bytes: Array.from(new Uint8Array(await saved.blob.arrayBuffer())), type: saved.blob.type, name: saved.name } : null;
});

// axe-core, run by the driver, as the page's policy lets no script of the
// test's into the page: WCAG 2.2 A and AA, target sizes among them, and
// axe's best practices.
const AXE_TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa", "best-practice"];
async function axe(page, state) {
  await page.evaluate(fs.readFileSync(path.join(TOOLS, "axe-core", "axe.min.js"), "utf8"));
  const violations = await page.evaluate(async (tags) => {
    const result = await window.axe.run(document, { runOnly: { type: "tag", values: tags }, resultTypes: ["violations"] });
    return result.violations.map((v) => v.id + " (" + v.nodes.length + ")");
  }, AXE_TAGS);
  expect(violations.length === 0, "axe-core, " + state + ": " + violations.join(", "));
}

// Before any of the page's scripts: count the calls into the module, keep
// what is saved (with its name), count the workers started and ended, and
// record layout shifts and long tasks.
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
  const blobs = new Map();
  const createObjectURL = URL.createObjectURL;
  URL.createObjectURL = (blob) => {
    const url = createObjectURL.call(URL, blob);
    blobs.set(url, blob);
    return url;
  };
  // No real download: the anchor's file is kept instead.
  HTMLAnchorElement.prototype.click = function () {
    if (this.download && blobs.has(this.href)) {
      window.__test.saved.push({ blob: blobs.get(this.href), name: this.download });
    }
  };
  // Workers started and ended by the page.
  window.__test.workers = { started: 0, ended: 0 };
  const PageWorker = window.Worker;
  window.Worker = class extends PageWorker {
    constructor(...args) {
      super(...args);
      window.__test.workers.started++;
    }
    terminate() {
      window.__test.workers.ended++;
      super.terminate();
    }
  };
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

// The browsers the tests drive: Debian's, headless, each in a profile of
// the test's own.
const BROWSERS = {
  chromium: { browser: "chrome", executablePath: "/usr/bin/chromium", package: "chromium",
    args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync"] },
  firefox: { browser: "firefox", executablePath: "/usr/bin/firefox-esr", package: "firefox-esr", args: [] },
};

function launch(puppeteer, name, profile) {
  const { browser, executablePath, args } = BROWSERS[name];
  return puppeteer.launch({ browser, executablePath, args, headless: true, userDataDir: profile });
}

// A watched page in a window of the given size, instrumented where asked,
// and at address, loaded, where one is given.
async function openPage(browser, address, { width = 1280, height = 900, instrumented = false } = {}) {
  const watched = await watchedPage(browser);
  if (instrumented) {
    await watched.page.evaluateOnNewDocument(instrument);
  }
  await watched.page.setViewport({ width, height });
  if (address) {
    await watched.page.goto(address, { waitUntil: "load" });
  }
  return watched;
}

module.exports = { TOOLS, BROWSERS, BREACH, failures, expect, launch, openPage, watchedPage, settle, click, wholeText, press, lastSaved,
  lastSavedBytes, axe, instrument };
