// What the page says of the view it shows, as pure functions from its state
// to text, shared by the page's modules and the tests under Node.js: the
// link that holds the whole view and its reading, the integral's digits, and the
// names, title lines and CSV lines of the files the page saves.
import { FACTS } from "./facts.js";

const MAX_N = FACTS.maxN;

// ---- The link ------------------------------------------------------------

// A text the student gave, as a sentence quotes it: at most QUOTED_LENGTH
// characters, the last an ellipsis where it is cut, so that a pasted text
// of any length cannot flood the status that a screen reader speaks.
const QUOTED_LENGTH = 40;
const quoted = (text) => (text.length > QUOTED_LENGTH ? text.slice(0, QUOTED_LENGTH - 1) + "\u2026" : text);


// The view a link gives when it names no more than f, a and b: the
// page's own controls as it arrives.
const VIEW_DEFAULTS = { method: "1", rule: "9", n: "8", axis: "n" };
// Links written before the explorer's first rule was the textbook
// mid-point rule left out the program's, rule 1, then the first: a link
// that names anything but no rule means it. So every link that names
// anything names its rule.
const UNNAMED_RULE = "1";
// What the page can show of each, in words: n as the explorer's box
// holds it, empty or a whole number in digits within the explorer's range
// (an odd one the explorer itself explains).
const VIEW_VALUES = {
  method: { takes: (v) => /^[1-4]$/.test(v), words: "1 to 4" },
  rule: { takes: (v) => /^([1-3]|[5-9]|1[0-2]|2[1-5])$/.test(v), words: "1 to 3, 5 to 12 or 21 to 25" },
  n: { takes: (v) => v === "" || (/^\d+$/.test(v) && Number(v) >= 1 && Number(v) <= MAX_N),
    words: "a whole number from 1 to " + MAX_N + " in digits" },
  axis: { takes: (v) => v === "n" || v === "evaluations", words: "n or evaluations" },
};

// The query of a view: { f, a, b } (or null for the program's integral)
// and { method, rule, n, axis } as texts; what equals the page's own
// arrival is left out, so the program's page as it arrives is "".
function linkQuery(text, view) {
  const parts = text === null ? [] : ["f", "a", "b"].map((name) => [name, text[name]]);
  const named = text !== null || Object.keys(VIEW_DEFAULTS).some((name) => view[name] !== VIEW_DEFAULTS[name]);
  for (const name of Object.keys(VIEW_DEFAULTS)) {
    if (view[name] !== VIEW_DEFAULTS[name] || (name === "rule" && named)) {
      parts.push([name, view[name]]);
    }
  }
  return parts.length === 0 ? "" : "?" + parts.map(([name, value]) => name + "=" + encodeURIComponent(value)).join("&");
}

// A link's query read: { text: { f, a, b } or null, view, ignored: [words] },
// and where f, a or b cannot be read, error (why, in words), field (its
// name) and fieldWords (what to say beside it), with text holding what the
// link gave, for the page to show in the
// fields and compute nothing. "+" stays a plus, as typed in a hand-made
// link; spaces come as %20. Every other value of the link is used or said
// in ignored, a sentence each, with what the page shows instead: a value
// the page cannot show, a name it does not know, a name given again, and a
// part that is not URL-encoded.
function readLink(search) {
  const given = {};
  // What the page shows for a value the link does not give, or gives and
  // the page cannot show.
  const fallback = (name) => (name === "rule" && search.replace(/^\?/, "") !== "" ? UNNAMED_RULE : VIEW_DEFAULTS[name]);
  const seen = new Set();
  const ignored = [];
  let unencoded = null; // f, a or b as the link gave it, not URL-encoded
  const shown = (name, value) => quoted(value === undefined ? name : name + "=" + value);
  const decoded = (text) => {
    try {
      return decodeURIComponent(text);
    } catch (error) {
      return null;
    }
  };
  for (const part of search.replace(/^\?/, "").split("&").filter((text) => text !== "")) {
    const [rawName, rawValue] = part.split(/=(.*)/s);
    const name = decoded(rawName);
    const value = rawValue === undefined ? undefined : decoded(rawValue);
    if (name === null || (value === null && !["f", "a", "b"].includes(name))) {
      ignored.push("The link's " + shown(rawName, rawValue) + " was not used: it is not URL-encoded.");
      continue;
    }
    if (!["f", "a", "b", ...Object.keys(VIEW_DEFAULTS)].includes(name)) {
      ignored.push("The link's " + shown(name, value) + " was not used: the page has no value named " +
        JSON.stringify(quoted(name)) + ", and shows the rest of the link without it.");
      continue;
    }
    if (seen.has(name)) {
      ignored.push("The link's second " + shown(name, value ?? rawValue) + " was not used; the page shows " +
        shown(name, name in given ? given[name] : fallback(name)) + " instead.");
      continue;
    }
    seen.add(name);
    if (value === null) {
      unencoded ??= name;
      given[name] = rawValue;
    } else if (name in VIEW_VALUES && !VIEW_VALUES[name].takes(value || "")) {
      ignored.push("The link's " + shown(name, value) + " was not used (" + name + " is " + VIEW_VALUES[name].words +
        "); the page shows " + name + "=" + fallback(name) + " instead.");
    } else {
      given[name] = value || "";
    }
  }
  const view = {};
  for (const name of Object.keys(VIEW_DEFAULTS)) {
    view[name] = name in given ? given[name] : fallback(name);
  }
  const missing = ["f", "a", "b"].filter((name) => !(name in given));
  if (missing.length === 3) {
    return { text: null, view, ignored };
  }
  const text = { f: given.f ?? "", a: given.a ?? "", b: given.b ?? "" };
  if (unencoded !== null) {
    return { text, view, ignored, field: unencoded, error: "its " + unencoded + " is not URL-encoded",
      fieldWords: "The link's value for it is not URL-encoded, and is shown as it came." };
  }
  if (missing.length > 0) {
    return { text, view, ignored, field: missing[0],
      error: "it gives no " + missing.join(" or ") + ": a link to a function gives f, a and b",
      fieldWords: "The link gives no value for it." };
  }
  return { text, view, ignored };
}

// ---- The integral --------------------------------------------------------

// The integral's digits, with the zeros that end them when they are
// trusted too: 2 to 40 digits is 2.000...0.
function allDigits(digits, trusted) {
  const [mantissa, exponent] = digits.split("e");
  const shown = mantissa.replace(/^[-+]?[0.]*/, "").replace(".", "").length;
  const zeros = shown > 0 && shown < trusted ? (mantissa.includes(".") ? "" : ".") + "0".repeat(trusted - shown) : "";
  return mantissa + zeros + (exponent === undefined ? "" : "e" + exponent);
}

// The integral as it is said: its digits, 0 within a distance, or where
// no digit is settled its value with its error, from the reference as
// the typed module answers it (typed_entry.cpp's typed_reference).
function integralValue(reference) {
  return reference.count > 0 ? allDigits(reference.text, reference.count)
    : reference.settled ? "0 within " + reference.within
      : reference.text + " \u00b1 " + reference.within;
}

// The integral as one line: its value and whether it is proven or
// estimated, or why there is none.
function integralLine(reference) {
  if (reference.refused !== undefined) {
    return "none: " + reference.refused;
  }
  const said = reference.proven ? "proven" : "estimated, not proven";
  const count = reference.count;
  return integralValue(reference) + " (" + (count > 0 ? count + (count === 1 ? " digit, " : " digits, ")
    : reference.settled ? "" : "no digit settled, ") + said + ")";
}

// ---- Saved files ---------------------------------------------------------

// A name's part from any text: letters, digits, "." and "-" kept, every
// other run of characters one "_", at most 32 characters.
const safePart = (text) => text.replace(/[^A-Za-z0-9.-]+/g, "_").replace(/_+$/, "").slice(0, 32) || "_";

// A short mark of a text, FNV-1a's 32 bits to 6 hex digits, so that two
// functions whose safe parts agree (x^2 and x*2) still name files apart.
function mark(text) {
  let hash = 0x811c9dc5;
  for (let i = 0; i < text.length; i++) {
    hash = Math.imul(hash ^ text.charCodeAt(i), 0x01000193) >>> 0;
  }
  return hash.toString(16).padStart(8, "0").slice(0, 6);
}

// The problem's part of a saved file's name: f and its interval in safe
// characters, and where those lost or cut a character, a mark of the
// problem as typed.
function problemPart(text) {
  const typed = [text.f, text.a, text.b];
  const safe = typed.map(safePart);
  return [safe[0], "on", safe[1], "to", safe[2]].join("-") +
    (safe.some((part, i) => part !== typed[i]) ? "-" + mark(typed.join("\n")) : "");
}

// A saved file's name, without its extension: "integrate" and the
// program's page, or f and its interval; then what the file shows.
function fileStem(text, ...what) {
  const problem = text === null ? ["integrate"] : ["integrate", problemPart(text)];
  return problem.concat(what.map(safePart)).join("-");
}

// A method's result file as saved: the program's name for its own
// integral, Result_1.txt; for a typed f, f and its interval beside it,
// so that the files of several functions do not overwrite one another.
const resultFileName = (text, method) => "Result_" + method + (text === null ? "" : "-" + problemPart(text)) + ".txt";

// What a figure shows, in one line: f on [a, b], then the rule and n or
// the sweep.
const titleLine = (text, shows) => "f(x) = " + text.f + " on [" + text.a + ", " + text.b + "]: " + shows;

// A CSV file's lines from its rows, each a list of cells. A number is
// written as it reads back, and a cell left empty where it is not finite.
// A text that reads as a plain decimal number (an error as a result file
// prints it) is a number too. Any other text is quoted where it holds a
// comma, a double quote, CR or LF, its quotes doubled (RFC 4180); and one
// that a spreadsheet would take for a formula, beginning with =, +, -, @,
// a tab or CR, is led by ' and quoted, so that it stays text (OWASP's
// advice on CSV injection).
const NUMBER_TEXT = /^-?(\d+\.?\d*|\.\d+)(e[-+]?\d+)?$/i;
function csvCell(value) {
  if (typeof value === "number") {
    return Number.isFinite(value) ? String(value) : "";
  }
  if (NUMBER_TEXT.test(value)) {
    return value;
  }
  const formula = /^[=+\-@\t\r]/.test(value);
  return formula || /[",\r\n]/.test(value) ? '"' + (formula ? "'" : "") + value.replace(/"/g, '""') + '"' : value;
}
const csvLines = (rows) => rows.map((cells) => cells.map(csvCell).join(",") + "\n").join("");

// The lines a CSV file begins with, each one cell of comment: f and [a, b],
// the integral with its digits, what the file holds, and the program's
// version.
function csvHead(text, integral, holds, version) {
  return csvLines(["f(x) = " + text.f, "[a, b] = [" + text.a + ", " + text.b + "]", "integral = " + integral, holds,
    "integrate " + version].map((line) => ["# " + line.replace(/[\r\n]+/g, " ")]));
}

export { MAX_N, VIEW_DEFAULTS, linkQuery, readLink, resultFileName, allDigits, integralValue,
  integralLine, quoted, safePart, fileStem, titleLine, csvLines, csvHead };
