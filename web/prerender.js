// The build step that writes the program's output into the page, so that it
// is complete before its module loads, and without JavaScript: the four
// result files, the convergence picture with its tables, and the Romberg
// triangle. It runs the module built beside it, the program's own C++, under
// Node.js.
//
//   node prerender.js MODULE.js TEMPLATE.html OUTPUT.html
"use strict";

const fs = require("fs");
const path = require("path");
const render = require("./render.js");

const FILE_NAME = (method) => "Result_" + method + ".txt";

function resultFile(method, text, chosen) {
  const { tag, escape } = render;
  const heading = tag("div", { class: "file-heading" },
    tag("h3", { id: "file-" + method + "-title" }, FILE_NAME(method)) +
    tag("button", { type: "button", class: "save", "data-method": method, disabled: "" }, "Save " + FILE_NAME(method)));
  return tag("section", { id: "file-" + method, class: "file" + (chosen ? " chosen" : ""),
    "data-method": method, "aria-labelledby": "file-" + method + "-title" },
  heading + tag("pre", { tabindex: 0 }, escape(text)));
}

async function main() {
  const [modulePath, templatePath, outputPath] = process.argv.slice(2);
  if (!outputPath) {
    console.error("usage: node prerender.js MODULE.js TEMPLATE.html OUTPUT.html");
    process.exit(2);
  }
  const create = require(path.resolve(modulePath));
  // Handed the compiled code: Node.js's fetch() takes no file paths.
  const wasmBinary = fs.readFileSync(path.resolve(modulePath).replace(/\.js$/, ".wasm"));
  const module = await create({ wasmBinary });
  const files = {};
  for (const method of [1, 2, 3, 4]) {
    files[method] = module.ccall("method_result", "string", ["number"], [method]);
    if (files[method] === "") {
      throw new Error("method " + method + " wrote no " + FILE_NAME(method));
    }
  }
  const sample = (rule, n) => module.ccall("rule_sample", "string", ["number", "number"], [rule, n]);
  const errors = render.sweepErrors(files, sample);

  const parts = {
    "result-files": [1, 2, 3, 4].map((method) => resultFile(method, files[method], method === 1)).join("\n"),
    "romberg-table": render.rombergTable(files[4]),
    "convergence-svg": render.convergenceSvg(errors, "midpoint", render.PROGRAM),
    "order-table": render.orderTable(errors, "midpoint", render.PROGRAM),
    "error-table": render.errorTable(errors, render.PROGRAM),
  };
  let page = fs.readFileSync(templatePath, "utf8");
  for (const [name, markup] of Object.entries(parts)) {
    const placeholder = "<!--" + name + "-->";
    if (!page.includes(placeholder)) {
      throw new Error(templatePath + " has no " + placeholder);
    }
    page = page.replace(placeholder, () => markup);
  }
  fs.writeFileSync(outputPath, page);
}

main().catch((error) => {
  console.error("prerender: " + (error && error.stack ? error.stack : error));
  process.exit(1);
});
