// The release's browser edition as a user meets it, in Debian's chromium and
// firefox-esr: the site unzipped and served from its folder's root, and the
// page in one file, alone in a folder, opened from file://. In each, the
// program's methods run again and the explorer draws; a typed f, x^2 on
// [0, 1], gets its proven integral, 1/3; nothing else is asked for, and no
// error is logged, nor anything refused by the page's policy. The thorough checks are the build's browser test
// (page_test.js); this checks that the artifacts are whole and work.
//
//   node release_check.js --site DIR --offline FILE.html
//   node release_check.js --tools     (whether its tools are installed)
"use strict";

const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const url = require("url");
const { TOOLS, toolsMissing } = require("./tools.js");
const { BROWSERS, failures, expect, launch, watchedPage } = require("./harness.js");

// Its tools: without them it fails at once, saying how to install them.
const missing = toolsMissing(["puppeteer-core"]);
if (missing !== "") {
  console.error("release_check: " + missing);
  process.exit(1);
}
if (process.argv[2] === "--tools") {
  process.exit(0);
}
const TYPES = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm" };

// Serves the files of dir at the root, as a static host would.
function serve(dir) {
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, "http://localhost").pathname.slice(1) || "index.html";
    const file = path.join(dir, name);
    if (name.includes("/") || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": TYPES[path.extname(name)] || "application/octet-stream" });
    response.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// The page at home: the explorer ready with its rule's value, then x^2 on
// [0, 1] typed through its link, with 1/3 proven.
async function check(browser, home, label, allowed) {
  const { page, errors } = await watchedPage(browser);
  const beyond = [];
  page.on("request", (request) => !allowed(request.url()) && beyond.push(request.url()));
  const ready = (what, condition) => page.waitForFunction(condition, { timeout: 60000 }).then(() => true, () => {
    expect(false, label + ": " + what + " not seen within 60 s: " + errors.join("; "));
    return false;
  });
  await page.goto(home, { waitUntil: "load" });
  if (await ready("the explorer", () => performance.getEntriesByName("explorer-ready").length > 0)) {
    const shown = await page.evaluate(() => ({ value: document.getElementById("rule-value").dataset.value,
      shapes: document.querySelectorAll("#geometry .shapes rect").length,
      methods: Array.from(document.querySelectorAll("#methods button")).filter((button) => !button.disabled).length }));
    // The textbook mid-point rule at n = 8 on the program's polynomial: 8 rectangles.
    expect(Number.isFinite(Number(shown.value)) && shown.shapes === 8 && shown.methods === 4,
      label + ": the four methods run again and the explorer draws the mid-point rule at n = 8: " + JSON.stringify(shown));
  }
  await page.goto(home + "?f=x%5E2&a=0&b=1", { waitUntil: "load" });
  if (await ready("a typed f", () => performance.getEntriesByName("typed-ready").length > 0)) {
    const integral = await page.evaluate(() => document.getElementById("typed-integral").textContent);
    expect(/^= 0\.3333333333/.test(integral) && !/estimated/.test(integral), label + ": x^2 on [0, 1] is proven 1/3: " + integral);
  }
  expect(errors.length === 0, label + ": no error logged, nothing refused by its policy: " + errors.join("; "));
  expect(beyond.length === 0, label + ": nothing asked for beyond its files: " + beyond.join(", "));
  await page.close();
}

async function main() {
  const args = process.argv.slice(2);
  const value = (name) => args[args.indexOf(name) + 1];
  const site = value("--site");
  const offline = value("--offline");
  if (!args.includes("--site") || !args.includes("--offline")) {
    console.error("usage: node release_check.js --site DIR --offline FILE.html");
    process.exit(2);
  }
  const puppeteer = require(path.join(TOOLS, "puppeteer-core"));
  const server = await serve(site);
  const base = "http://127.0.0.1:" + server.address().port + "/";
  const alone = fs.mkdtempSync(path.join(os.tmpdir(), "integrate-release-"));
  fs.copyFileSync(offline, path.join(alone, "integrate-offline.html"));
  const single = url.pathToFileURL(path.join(alone, "integrate-offline.html")).href;
  try {
    for (const name of Object.keys(BROWSERS)) {
      const profile = fs.mkdtempSync(path.join(os.tmpdir(), "integrate-release-browser-"));
      const browser = await launch(puppeteer, name, profile);
      try {
        // Data and Blob URLs are the page's own (its icon, the browser's font, saved files).
        const own = (address) => /^(blob|data):/.test(address);
        await check(browser, base, name + ", the site served", (address) => own(address) || address.startsWith(base));
        await check(browser, single, name + ", the page in one file from file://",
          (address) => own(address) || address.split("?")[0] === single);
      } finally {
        await browser.close();
        fs.rmSync(profile, { recursive: true, force: true });
      }
    }
  } finally {
    server.close();
    fs.rmSync(alone, { recursive: true, force: true });
  }
  console.log(failures.length ? failures.length + " failed" : "the release's browser edition works, served and from a file");
  process.exit(failures.length ? 1 : 0);
}

main().catch((error) => {
  console.error(error && error.stack ? error.stack : error);
  process.exit(1);
});
