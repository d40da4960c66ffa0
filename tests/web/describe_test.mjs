// The page's words for its view, under Node.js (web/builders/describe.js): the link
// that holds the whole view read back as written, hand-made links, the
// slider's stops, the integral's line, and the names and heads of saved
// files. Expected texts are written out by hand here.
import fs from "fs";
import * as describe from "../../web/builders/describe.js";
import * as explorerWords from "../../web/builders/explorer_words.js";
import * as render from "../../web/builders/render.js";
import { failures, expect } from "./harness.js";

const same = (got, want) => JSON.stringify(got) === JSON.stringify(want);
const DEFAULTS = { method: "1", rule: "9", n: "8", axis: "n" };
// A link that names anything but no rule was written when the program's
// mid-point rule was the explorer's first: it means that rule.
const LINKED = { method: "1", rule: "1", n: "8", axis: "n" };

// Every view a link can hold comes back from the link as it was.
const views = [
  [null, DEFAULTS, ""],
  [null, { method: "4", rule: "3", n: "8192", axis: "evaluations" }, "?method=4&rule=3&n=8192&axis=evaluations"],
  [{ f: "4/(1+x*x)", a: "0", b: "1" }, DEFAULTS, "?f=4%2F(1%2Bx*x)&a=0&b=1&rule=9"],
  [null, { method: "1", rule: "9", n: "100", axis: "n" }, "?rule=9&n=100"],
  [{ f: "exp(-x^2) & x=1 % 2", a: "-pi", b: "1e3" }, { method: "2", rule: "2", n: "3", axis: "n" },
    "?f=exp(-x%5E2)%20%26%20x%3D1%20%25%202&a=-pi&b=1e3&method=2&rule=2&n=3"],
  [{ f: "sqrt(x)\u00b7\u221a", a: "0", b: "" }, { method: "1", rule: "1", n: "", axis: "evaluations" },
    "?f=sqrt(x)%C2%B7%E2%88%9A&a=0&b=&rule=1&n=&axis=evaluations"],
  [null, { method: "1", rule: "25", n: "1", axis: "n" }, "?rule=25&n=1"],
];
for (const [text, view, query] of views) {
  const written = describe.linkQuery(text, view);
  expect(written === query, "the link of " + JSON.stringify([text, view]) + " is " + query + ", not " + written);
  const read = describe.readLink(written);
  expect(read.error === undefined && same(read.text, text) && same(read.view, view) && read.ignored.length === 0,
    "the link " + written + " reads back as written: " + JSON.stringify(read));
}

// Links made by hand: a plain "+" is a plus, a link that names part of a
// function or gives one that is not URL-encoded is refused, with what it
// gave for the fields, and every other value is used or said, with what the
// page shows instead: one it cannot show (n as the explorer's box would
// take it), a name it does not know, a name given twice. b = inf reaches
// the field, for the module to refuse it there.
const notUsed = (part, words, instead) => "The link's " + part + " was not used (" + words + "); the page shows " + instead + " instead.";
const unknown = (part, name) => "The link's " + part + ' was not used: the page has no value named "' + name +
  '", and shows the rest of the link without it.';
const nWords = "n is a whole number from 1 to 8192 in digits";
const typedX = { f: "x", a: "0", b: "1" };
const hand = [
  ["?f=4/(1+x*x)&a=0&b=1", { text: { f: "4/(1+x*x)", a: "0", b: "1" }, view: LINKED, ignored: [] }],
  ["?f=x&a=0&b=1&method=5&rule=0&axis=y&n=12&other=1", { text: typedX,
    view: { method: "1", rule: "1", n: "12", axis: "n" },
    ignored: [notUsed("method=5", "method is 1 to 4", "method=1"), notUsed("rule=0", "rule is 1 to 3, 5 to 12 or 21 to 25", "rule=1"),
      notUsed("axis=y", "axis is n or evaluations", "axis=n"), unknown("other=1", "other")] }],
  ["?f=x&a=0&b=1&method=9&axis=foo", { text: typedX, view: LINKED,
    ignored: [notUsed("method=9", "method is 1 to 4", "method=1"), notUsed("axis=foo", "axis is n or evaluations", "axis=n")] }],
  ["?n=%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E", { text: null, view: LINKED,
    ignored: [notUsed("n=<img src=x onerror=alert(1)>", nWords, "n=8")] }],
  ["?other=1", { text: null, view: LINKED, ignored: [unknown("other=1", "other")] }],
  ["?f=x&a=0&b=1&f=y&n=4&n=6", { text: typedX, view: { method: "1", rule: "1", n: "4", axis: "n" },
    ignored: ["The link's second f=y was not used; the page shows f=x instead.",
      "The link's second n=6 was not used; the page shows n=4 instead."] }],
  ["?n=0&n=4", { text: null, view: LINKED,
    ignored: [notUsed("n=0", nWords, "n=8"), "The link's second n=4 was not used; the page shows n=8 instead."] }],
  ["?zz=" + "9".repeat(60), { text: null, view: LINKED, ignored: [unknown("zz=" + "9".repeat(36) + "\u2026", "zz")] }],
  ["?f=x&a=0&b=inf", { text: { f: "x", a: "0", b: "inf" }, view: LINKED, ignored: [] }],
  ["?f=x&a=-infinity&b=infinity", { text: { f: "x", a: "-infinity", b: "infinity" }, view: LINKED, ignored: [] }],
  ["?&%6E=12&&", { text: null, view: { method: "1", rule: "1", n: "12", axis: "n" }, ignored: [] }],
  ["?n=100", { text: null, view: { method: "1", rule: "1", n: "100", axis: "n" }, ignored: [] }],
  ["?f=x&a=0&n=%E0%A4", { text: { f: "x", a: "0", b: "" }, view: LINKED,
    ignored: ["The link's n=%E0%A4 was not used: it is not URL-encoded."], field: "b",
    error: "it gives no b: a link to a function gives f, a and b", fieldWords: "The link gives no value for it." }],
  ["?f=%E0%A4%A&a=0&b=1&a=2", { text: { f: "%E0%A4%A", a: "0", b: "1" }, view: LINKED,
    ignored: ["The link's second a=2 was not used; the page shows a=0 instead."], field: "f", error: "its f is not URL-encoded",
    fieldWords: "The link's value for it is not URL-encoded, and is shown as it came." }],
];
for (const [query, want] of hand) {
  const read = describe.readLink(query);
  expect(same(read, want), "the hand-made link " + query + " reads as " + JSON.stringify(want) + ", not " + JSON.stringify(read));
}
// n as the explorer's box takes it: empty (the explorer says so), or a whole
// number in digits from 1 to 8192, ones the chosen rule refuses too (the
// explorer says why not).
for (const [n, used] of [["", true], ["1", true], ["3", true], ["0008", true], ["8192", true], ["0", false],
  ["8194", false], ["1e3", false], ["-4", false], ["%208", false], ["2.0", false], ["12a", false], ["%EF%BC%91%EF%BC%92", false]]) {
  const read = describe.readLink("?n=" + n);
  expect(used ? read.view.n === decodeURIComponent(n) && read.ignored.length === 0
    : read.view.n === "8" && read.ignored.length === 1 && read.ignored[0].includes(nWords) && read.ignored[0].endsWith("n=8 instead."),
  "the link's n=" + n + " is " + (used ? "used" : "said and replaced by 8") + ": " + JSON.stringify(read));
}

// n from the box, for each kind of rule: the n it takes, and each refusal
// with its own reason.
const RULE_NS = [
  ["Simpson 1/3", 3, [["2", 2], [" 8192 ", 8192], ["100", 100], ["8194", /outside 2 to 8192/], ["0", /outside 2 to 8192/],
    ["3", /n = 3 is odd[^]*parabola to each pair/], ["", /no n is given/], ["-4", /not written as a whole number/],
    ["1e3", /not written as a whole number/], ["2.0", /not written as a whole number/]]],
  ["the program's mid-point", 1, [["4", 4], ["5", /is odd[^]*rectangle of width 2h/]]],
  ["trapezoid", 2, [["1", 1], ["7", 7], ["0", /outside 1 to 8192/]]],
  ["textbook mid-point", 9, [["1", 1], ["8191", 8191]]],
  ["Simpson 3/8", 10, [["6", 6], ["8190", 8190], ["8", /not a multiple of 3[^]*cubic to each three/], ["8192", /outside 3 to 8190/]]],
  ["Boole", 11, [["8", 8], ["6", /not a multiple of 4[^]*quartic/], ["2", /outside 4 to 8192[^]*quartic/]]],
  ["Simpson 1/3 and 3/8", 12, [["5", 5], ["2", 2], ["1", /outside 2 to 8192[^]*a cubic to the last three/]]],
  ["5-point Gauss-Legendre", 25, [["1", 1], ["x", /n counts panels/]]],
];
for (const [name, rule, cases] of RULE_NS) {
  for (const [typed, want] of cases) {
    const read = explorerWords.readN(typed, render.explorerRule(rule));
    const words = read.n === undefined ? read.short + " " + read.why : "";
    expect(typeof want === "number" ? read.n === want : read.n === undefined && /^Not usable/.test(read.short) && want.test(words),
      name + ": n typed as '" + typed + "' reads " + JSON.stringify(read));
  }
}

// The slider for each rule: every power of two the rule takes a stop, every
// stop an n it takes and higher than the last, no stop more than a quarter
// above the last past 8 (a third for the 3/8 rule's, a half for Boole's,
// whose stops are multiples of 3 and 4), and each n it takes placed at the
// stop nearest it.
for (const [rule, ratio] of [[3, 1.25], [2, 1.25], [10, 1.34], [11, 1.5]]) {
  const described = render.explorerRule(rule);
  const stops = explorerWords.sliderNs(described);
  const powers = Array.from({ length: 14 }, (_, k) => 2 ** k).filter((p) => p >= described.fewest && p % described.step === 0);
  expect(stops[0] === described.fewest && stops[stops.length - 1] === described.most && powers.every((p) => stops.includes(p)) &&
    stops.every((n, i) => n % described.step === 0 && (i === 0 || (n > stops[i - 1] && (n <= 12 || n <= stops[i - 1] * ratio)))),
  "rule " + rule + ": the slider's stops: " + stops.join(" "));
  const far = [];
  for (let n = described.fewest; n <= described.most; n += described.step) {
    const placed = stops[explorerWords.sliderPosition(n, stops)];
    if (stops.some((stop) => Math.abs(stop - n) < Math.abs(placed - n))) {
      far.push(n + " at " + placed);
    }
  }
  expect(far.length === 0, "rule " + rule + ": each n at its nearest stop: " + far.slice(0, 5));
}
expect(explorerWords.SLIDER_NS.join() === explorerWords.sliderNs(render.explorerRule(3)).join() &&
  explorerWords.SLIDER_NS[explorerWords.sliderPosition(24)] === 24, "the even rules' slider");

// The integral in one line, from typed_reference's answer. No digit settled
// is never said as 0: the value is given with its error.
for (const [reference, want] of [
  [{ text: "3.14159265358979323846", count: 21, proven: true, within: "1.0e-30", settled: true },
    "3.14159265358979323846 (21 digits, proven)"],
  [{ text: "2", count: 5, proven: false, within: "1.0e-10", settled: true }, "2.0000 (5 digits, estimated, not proven)"],
  [{ text: "1.5e-7", count: 1, proven: true, within: "1.0e-9", settled: true }, "1.5e-7 (1 digit, proven)"],
  [{ text: "0", count: 0, proven: true, within: "3.0e-41", settled: true }, "0 within 3.0e-41 (proven)"],
  [{ text: "0.76", count: 0, proven: false, within: "0.064", settled: false },
    "0.76 \u00b1 0.064 (no digit settled, estimated, not proven)"],
  [{ text: "0", count: 0, proven: false, within: "0.018", settled: false },
    "0 \u00b1 0.018 (no digit settled, estimated, not proven)"],
  [{ refused: "f is not real at x = -1" }, "none: f is not real at x = -1"],
]) {
  const said = describe.integralLine(reference);
  expect(said === want, "the integral " + JSON.stringify(reference) + " says " + want + ", not " + said);
}

// Saved files: names of safe characters alone, one a function, interval, rule
// and n, so that three figures of three functions do not overwrite one another;
// where the safe characters lose some of f, a or b, the first 6 hex digits of
// FNV-1a's 32 bits of "f\na\nb" follow them (worked out apart, in Python).
const names = [
  [[null, "convergence", "n"], "integrate-convergence-n"],
  [[{ f: "exp(-x^2)", a: "0", b: "1" }, "simpson", "n24"], "integrate-exp_-x_2-on-0-to-1-be2fef-simpson-n24"],
  [[{ f: "1/sqrt(x)", a: "0", b: "1" }, "simpson", "n24"], "integrate-1_sqrt_x-on-0-to-1-ad1e91-simpson-n24"],
  [[{ f: "1/sqrt(x)", a: "0", b: "pi/2" }, "simpson", "n24"], "integrate-1_sqrt_x-on-0-to-pi_2-3838a1-simpson-n24"],
  [[{ f: "../../etc/passwd\n<x>", a: "\u22121", b: "C:\\x" }, "nodes"], "integrate-.._.._etc_passwd_x-on-_1-to-C_x-86d16b-nodes"],
];
for (const [args, want] of names) {
  const got = describe.fileStem(...args);
  expect(got === want && /^[A-Za-z0-9._-]+$/.test(got) && !got.includes("/"), "the file name for " + JSON.stringify(args) +
    " is " + want + ", not " + got);
}
expect(describe.fileStem({ f: "x".repeat(500), a: "0", b: "1" }).length <= 60, "a long f gives a short name");
const apart = ["x^2", "x*2", "x+2", "x/2", "x".repeat(40), "x".repeat(41)].map((f) => describe.resultFileName({ f, a: "0", b: "1" }, 1));
expect(new Set(apart).size === apart.length, "functions whose safe characters agree name their files apart: " + apart);

// A CSV file's head: f, [a, b], the integral, what it holds, the version,
// each a line of its own, one cell, that a CSV reader can skip.
const head = describe.csvHead({ f: "sin(x)\nx", a: "0", b: "pi" }, "2.000 (4 digits, proven)", "the sweeps", "1.0.0");
expect(head === '# f(x) = sin(x) x\n"# [a, b] = [0, pi]"\n"# integral = 2.000 (4 digits, proven)"\n# the sweeps\n# integrate 1.0.0\n',
  "the CSV head: " + JSON.stringify(head));

// CSV cells: quoted where RFC 4180 says they must be, a text a spreadsheet
// would take for a formula made inert with a leading ', and numbers, read
// from a result file or not, as plain numbers.
import { readCsv } from "./csv_reader.js";
const hostile = [
  ['=HYPERLINK("http://x","y")', '"\'=HYPERLINK(""http://x"",""y"")"'],
  ["+cmd", '"\'+cmd"'], ["@SUM(1+1)", '"\'@SUM(1+1)"'], ["-2+3", '"\'-2+3"'], ["\t=1", '"\'\t=1"'], ["\r=1", '"\'\r=1"'],
  ['say "x", then\n=1', '"say ""x"", then\n=1"'], ["-inf", '"\'-inf"'], ["-", '"\'-"'], ["mid-point", "mid-point"], ["", ""],
  ["-1.9e-3", "-1.9e-3"], ["1.5E+10", "1.5E+10"], [-1.9e-3, "-0.0019"], [0, "0"], [-0, "0"], [1e308, "1e+308"],
  [-1.7976931348623157e308, "-1.7976931348623157e+308"], [5e-324, "5e-324"], [NaN, ""], [-Infinity, ""],
];
for (const [value, want] of hostile) {
  const got = describe.csvLines([[value]]);
  expect(got === want + "\n", "the CSV cell of " + JSON.stringify(value) + " is " + want + ", not " + JSON.stringify(got));
}
// Whole files, read back as RFC 4180 says: each text as given, or led by '
// where it would begin a formula; each number as given; no other cell
// beginning as a formula would.
const text = { f: '=HYPERLINK("http://x","y")', a: "+cmd", b: "@SUM(1+1)" };
const rows = [["rule", "n", "printed error", "note"], ["-2+3", 8, "-1.9e-3", 'a "quote", a comma\nand a line'],
  ["@SUM(1+1)", 0, -1.9e-3, 1e308]];
const lines = describe.csvHead(text, "none: f is not real at x = -1", "-2+3, =1", "1.0.0") + describe.csvLines(rows);
let records = [];
try {
  records = readCsv(lines);
} catch (error) {
  expect(false, "a CSV file reads as RFC 4180 says: " + error.message);
}
const wantRecords = [["# f(x) = " + text.f], ["# [a, b] = [+cmd, @SUM(1+1)]"], ["# integral = none: f is not real at x = -1"],
  ["# -2+3, =1"], ["# integrate 1.0.0"], rows[0], ["'-2+3", "8", "-1.9e-3", rows[1][3]], ["'@SUM(1+1)", "0", "-0.0019", "1e+308"]];
expect(same(records, wantRecords) && records.flat().every((cell) => !/^[=+\-@\t\r]/.test(cell) || Number.isFinite(Number(cell))),
  "a CSV file with hostile texts reads back inert: " + JSON.stringify(records));
// The page's own rows, through the same cells: a node table's numbers as
// numbers, and the sweeps' printed error as the file printed it.
import * as geometry from "../../web/builders/geometry.js";
const nodes = readCsv(describe.csvLines(geometry.nodeCsvRows(2, 0, 1, 2, [[0, -1.9e-3], [0.5, 0], [1, 1e308]])));
expect(same(nodes.slice(0, 4), [["i", "x", "f(x)", "weight", "partial sum"], ["0", "0", "-0.0019", "1", "-0.0019"],
  ["1", "0.5", "0", "2", "-0.0019"], ["2", "1", "1e+308", "1", "1e+308"]]) && nodes[4][0] === "value" &&
  Number(nodes[4][4]) === 1e308 / 4, "the node table as CSV: " + JSON.stringify(nodes));
const sweeps = readCsv(describe.csvLines(render.sweepsCsvRows({ midpoint: [{ n: 2, printed: "-1.9e-03", value: 1.5 }] },
  render.typedProblem(0, 1, 2), null)));
expect(sweeps.length === 2 && same(sweeps[1], ["mid-point", "2", "1.5", "-1.9e-03", "0.5", "", ""]),
  "the sweeps as CSV: " + JSON.stringify(sweeps));
expect(describe.titleLine({ f: "x^2", a: "0", b: "1" }, "the Simpson rule, n = 8") === "f(x) = x^2 on [0, 1]: the Simpson rule, n = 8",
  "a figure's title line");

// A text of any length is quoted in 40 characters at most, its cut said.
const pasted = "x+".repeat(750000) + "x";
expect(describe.quoted(pasted) === "x+".repeat(19) + "x\u2026" && describe.quoted("sin(x)") === "sin(x)",
  "a pasted text is quoted short: " + describe.quoted(pasted).length + " characters");
const flood = describe.readLink("?" + "q".repeat(100000) + "=1");
expect(flood.ignored.length === 1 && flood.ignored[0].length < 200, "a link's unknown name of any length is quoted short: " +
  flood.ignored[0].length + " characters");

// A typed f's result files carry f and its interval, so that the files of
// several functions do not overwrite one another; the program's keep theirs.
for (const [text, method, name] of [[null, 1, "Result_1.txt"], [{ f: "sqrt(x)", a: "0", b: "1" }, 2,
  "Result_2-sqrt_x-on-0-to-1-48e6d3.txt"], [{ f: "4/(1+x^2)", a: "-pi", b: "pi/2" }, 4, "Result_4-4_1_x_2-on--pi-to-pi_2-369f76.txt"]]) {
  const got = describe.resultFileName(text, method);
  expect(got === name, "method " + method + "'s file for " + JSON.stringify(text) + " is " + name + ": " + got);
}

// The first screen's lessons: each link opens the view it names, with
// nothing ignored, and lands on a heading of the page.
const page = fs.readFileSync(new URL("../../web/page/index.html", import.meta.url), "utf8");
const lessons = [...page.slice(page.indexOf('<ul class="lessons"'), page.indexOf("</ul>", page.indexOf('<ul class="lessons"')))
  .matchAll(/href="([^"]*)"/g)].map((match) => match[1].replace(/&amp;/g, "&"));
const headings = new Set([...page.matchAll(/<h[23] id="([^"]+)"/g)].map((match) => match[1]));
const LESSONS = [
  [{ f: "exp(-x^2)", a: "0", b: "1" }, "3", "orders-title"],
  [{ f: "sqrt(x)", a: "0", b: "1" }, "3", "orders-title"],
  [{ f: "exp(-x^2)", a: "0", b: "1" }, "23", "fair-title"],
  [{ f: "1/sqrt(x)", a: "0", b: "1" }, "9", "explorer-title"],
  [null, null, "data-title"],
];
expect(lessons.length === LESSONS.length, "the first screen has " + LESSONS.length + " lessons: " + lessons.length);
lessons.forEach((href, i) => {
  const [search, anchor] = href.split("#");
  const [text, rule, heading] = LESSONS[i];
  const read = describe.readLink(search);
  expect(read.error === undefined && read.ignored.length === 0 && same(read.text, text) &&
    (rule === null || read.view.rule === rule) && anchor === heading && headings.has(anchor),
  "the lesson " + href + " opens " + JSON.stringify([text, rule, heading]) + ": " + JSON.stringify(read));
});

console.log(failures.length ? failures.length + " failed" : "the page's words for its view are as written");
process.exit(failures.length ? 1 : 0);
