// The status line: what the page says of what it did, or why it could not,
// and what it could not use of the link it follows.
import { byId } from "./dom.js";

const status = byId("status");
// What the page could not use of the link it follows (describe.readLink),
// said after each message until the student changes the view: a typed f's
// messages follow one another as it is computed, and would hide it.
// Set, it is added to the status as it stands, for a view that says
// nothing new; "" forgets it.
let linkReport = "";
export const reportLink = (report) => {
  linkReport = report;
  if (report !== "" && !status.textContent.endsWith(report)) {
    status.append(" " + report);
  }
};
// message: a text, or a list of texts whose every other one is a command;
// an element in it (a link) goes in as it is.
export function say(message, failed) {
  status.replaceChildren(...[].concat(message).map((part, i) => {
    if (i % 2 === 0 || part instanceof Node) {
      return part;
    }
    const code = document.createElement("code");
    code.textContent = part;
    return code;
  }), ...(linkReport === "" ? [] : [" " + linkReport]));
  status.classList.toggle("failed", Boolean(failed));
}
export const fail = (message) => say(message, true);
export const failed = () => status.classList.contains("failed");
