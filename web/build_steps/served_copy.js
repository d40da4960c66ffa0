// The build step that copies a script that is not bundled (scripted.js)
// into the site as the browser gets it: the same code without its comment
// lines, which are for the reader of the source, not for every first view
// (the bundles and the stylesheet lose theirs as esbuild writes them). It
// loses each line that holds only a // comment. Nothing else changes, so
// line for line the code is the source's.
//
//   node served_copy.js SOURCE DESTINATION
import fs from "fs";

const served = (text) => text.split("\n").filter((line) => !/^\s*\/\//.test(line)).join("\n");

const [source, destination] = process.argv.slice(2);
if (!destination) {
  console.error("usage: node served_copy.js SOURCE DESTINATION");
  process.exit(2);
}
fs.writeFileSync(destination, served(fs.readFileSync(source, "utf8")));
