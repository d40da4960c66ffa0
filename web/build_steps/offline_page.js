// The build step that writes the page in one file, which works opened from
// a file, offline: the built index.html with its stylesheet and first
// scripts written into it, and the scripts it loads later, the typed f's
// worker and both modules in a list at its end (modules gzip-compressed,
// in base64), which offline_files.js hands out. Nothing but the site's own
// files goes in; the same site gives the same bytes. Its policy is the
// site's, with what the file holds in place of the site's files: each
// script it may run, and its stylesheet, by their SHA-256.
//
//   node offline_page.js SITE OUTPUT.html
import crypto from "crypto";
import fs from "fs";
import path from "path";
import { fileURLToPath } from "url";
import zlib from "zlib";

// Fails the build with why.
function fail(why) {
  console.error("offline_page: " + why);
  process.exit(1);
}

// Replaces what pattern finds, which must be found once.
function replaceOnce(page, pattern, replacement, what) {
  const found = page.match(new RegExp(pattern.source, pattern.flags.includes("g") ? pattern.flags : pattern.flags + "g"));
  if (found === null || found.length !== 1) {
    fail("index.html has " + (found ? found.length : 0) + " " + what + ", not one");
  }
  return page.replace(pattern, () => replacement);
}

// A text the page holds as it is, inside an element that ends at </tag.
function inline(text, tag, name) {
  if (new RegExp("</" + tag + "|<!--", "i").test(text)) {
    fail(name + " holds </" + tag + " or <!--, which would end or upset the element that holds it");
  }
  return text;
}

// A policy's source for an inline text: its SHA-256.
const hashSource = (text) => "'sha256-" + crypto.createHash("sha256").update(text, "utf8").digest("base64") + "'";

// The site's policy for the page in one file: where it allows the site's
// own files ('self'), the file allows what it holds in their place (own,
// by directive); a directive left with nothing allows nothing.
function offlinePolicy(policy, own) {
  return policy.split(";").map((directive) => directive.trim().split(/\s+/)).map(([name, ...sources]) => {
    const kept = sources.flatMap((source) => (source === "'self'" ? own[name] || [] : [source]));
    return [name, ...(kept.length > 0 ? kept : ["'none'"])].join(" ");
  }).join("; ");
}

function main() {
  const [site, output] = process.argv.slice(2);
  if (!output) {
    console.error("usage: node offline_page.js SITE OUTPUT.html");
    process.exit(2);
  }
  const read = (name) => fs.readFileSync(path.join(site, name), "utf8");
  let page = read("index.html");
  // The texts of the scripts written into the page, which its policy allows;
  // a site's file is named, for offline_files.js to find.
  const inlined = [];
  const script = (name, text, named) => {
    inlined.push("\n" + inline(text, "script", name));
    return "<script" + (named ? ' data-file="' + name + '"' : "") + ">" + inlined[inlined.length - 1] + "</script>";
  };

  const style = "\n" + inline(read("style.css"), "style", "style.css");
  page = replaceOnce(page, /<link rel="stylesheet" href="style.css">/, "<style>" + style + "</style>", "link to style.css");
  // A script that runs before the page is drawn runs in place.
  const inPlace = [];
  page = page.replace(/<script src="([a-z_]+\.js)"><\/script>/g, (_, name) => {
    inPlace.push(name);
    return script(name, read(name), true);
  });
  // The first scripts, deferred in the head, run at the end of the body.
  const first = Array.from(page.matchAll(/<script src="([a-z_]+\.js)" defer><\/script>\n/g), (m) => m[1]);
  if (first.length === 0) {
    fail("index.html loads no script");
  }
  page = page.replace(/<script src="([a-z_]+\.js)" defer><\/script>\n/g, "");
  // The link that saves this file says what the file is, in it.
  page = replaceOnce(page, /<p id="offline"[^>]*>[^]*?<\/p>/, '<p id="offline">This is the page in one file: it works ' +
    "opened from a file, offline, with nothing to install.</p>", "paragraph id=offline");

  const later = fs.readdirSync(site).filter((name) => name.endsWith(".js") && !first.includes(name) && !inPlace.includes(name))
    .sort();
  const modules = fs.readdirSync(site).filter((name) => name.endsWith(".wasm")).sort();
  const files = {
    scripts: Object.fromEntries(later.map((name) => [name, read(name)])),
    wasm: Object.fromEntries(modules.map((name) => [name,
      zlib.gzipSync(fs.readFileSync(path.join(site, name)), { level: 9 }).toString("base64")])),
  };
  // In JSON, every < written as \u003c: nothing in it can end its element.
  const list = JSON.stringify(files).replace(/</g, "\\u003c");
  const scripts = [
    '<script type="application/json" id="offline-files">' + list + "</script>",
    script("offline_files.js", fs.readFileSync(fileURLToPath(new URL("offline_files.js", import.meta.url)), "utf8"), false),
    ...first.map((name) => script(name, read(name), true)),
  ];
  page = replaceOnce(page, /<\/body>/, scripts.join("\n") + "\n</body>", "</body>");

  // The policy allows the scripts in the page and those it runs later
  // (offline_files.js), its stylesheet and the worker's Blob.
  const policy = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/.exec(page);
  if (policy === null) {
    fail("index.html has no Content-Security-Policy");
  }
  const own = { "script-src": [...inlined, ...Object.values(files.scripts)].map(hashSource), "style-src": [hashSource(style)],
    "worker-src": ["blob:"] };
  page = replaceOnce(page, /<meta http-equiv="Content-Security-Policy" content="[^"]*">/,
    '<meta http-equiv="Content-Security-Policy" content="' + offlinePolicy(policy[1], own) + '">', "Content-Security-Policy");
  fs.writeFileSync(output, page);
}

main();
