// The build step that copies a script or the stylesheet into the site as
// the browser gets it: the same code without its comment lines, which are
// for the reader of the source and would be a seventh of every first view.
// A script loses each line that holds only a // comment; the stylesheet
// each /* */ comment. Nothing else changes, so line for line the code is
// the source's.
//
//   node served_copy.js SOURCE DESTINATION
"use strict";

const fs = require("fs");

function served(name, text) {
  if (name.endsWith(".js")) {
    return text.split("\n").filter((line) => !/^\s*\/\//.test(line)).join("\n");
  }
  if (name.endsWith(".css")) {
    return text.replace(/[ \t]*\/\*[^]*?\*\/[ \t]*\n?/g, "");
  }
  return text;
}

const [source, destination] = process.argv.slice(2);
if (!destination) {
  console.error("usage: node served_copy.js SOURCE DESTINATION");
  process.exit(2);
}
fs.writeFileSync(destination, served(source, fs.readFileSync(source, "utf8")));
