// The build step that copies a script that is not bundled (scripted.js)
// or the stylesheet into the site as the browser gets it: the same code
// without its comment lines, which are for the reader of the source, not
// for every first view (the bundles lose theirs as esbuild writes them). A
// script loses each line that holds only a // comment; the stylesheet each
// /* */ comment. Nothing else changes, so line for line the code is the
// source's.
//
//   node served_copy.js SOURCE DESTINATION
import fs from "fs";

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
