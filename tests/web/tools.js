// The browser test's npm tools (package.json), from this folder's own
// node_modules, as `npm ci --prefix tests/web` installs them; never from
// NODE_PATH or a folder above. Where one is missing, or a package it needs,
// the scripts that use them say so in one line that names the fix, not in
// a stack trace.
"use strict";

const path = require("path");

const TOOLS = path.join(__dirname, "node_modules");

// Why the tools named cannot be used, in one line, or "" when each loads.
function toolsMissing(names) {
  const missing = [];
  for (const name of names) {
    try {
      require(path.join(TOOLS, name));
    } catch (error) {
      if (error.code !== "MODULE_NOT_FOUND") {
        throw error;
      }
      missing.push(name);
    }
  }
  return missing.length === 0 ? ""
    : "the browser test's tools are not installed (" + missing.join(", ") + " cannot be loaded from " + TOOLS +
      "): run npm ci --prefix tests/web";
}

module.exports = { TOOLS, toolsMissing };
