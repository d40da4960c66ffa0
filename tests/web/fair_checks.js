// The fair comparison's other rules and adaptive Simpson's pieces, as the
// page shows them, against the test's own model (fair_model.js): every
// double of theirs shown, in the picture against evaluations of f, in the
// table of evaluations to 10^-10 and in the explorer. The model takes from
// the typed module only what is not arithmetic: Gauss-Legendre's nodes and
// weights, and f's values for the program's polynomial (whose pow() calls
// are the C library's).
"use strict";

const fs = require("fs");
const path = require("path");
const model = require("./fair_model.js");
const { ask } = require("../../web/builders/answers.js");
const { expect, settle, click } = require("./harness.js");

const GAUSS_POINTS = [2, 3, 4, 5];
const MOST_EVALUATIONS = 12000; // the picture's span
const TOLERANCES = Array.from({ length: 13 }, (_, i) => Number("1e-" + (i + 1)));
const SWEEP_CAP = 16384;
const ONE_RUN_CAP = 1048576;
const TARGET = 1e-10;

// The typed module under Node.js, set to f on [a, b]: its nodes and f.
async function typedModule(site, text) {
  const typedProblem = await import("../../web/builders/typed_problem.js"); // an ES module
  const create = require(path.resolve(site, "typed.js"));
  const module = await create({ wasmBinary: fs.readFileSync(path.resolve(site, "typed.wasm")) });
  const set = typedProblem.set(module, text);
  if (set.refused !== undefined) {
    throw new Error("the typed module refused " + JSON.stringify(text) + ": " + set.refused);
  }
  const nodes = {};
  for (const m of GAUSS_POINTS) {
    const rule = ask(module, "typed_gauss_nodes", m);
    nodes[m] = rule.nodes.map((x, j) => [x, rule.weights[j]]);
  }
  return { nodes, f: (x) => module._typed_f_at(x) };
}

// Each series as the model has it: { key: [{ evaluations, value }] }.
function modelSeries(f, a, b, nodes) {
  const series = {};
  for (const m of GAUSS_POINTS) {
    series["gauss" + m] = [];
    for (let panels = 1; panels <= 8192 && m * panels <= MOST_EVALUATIONS; panels *= 2) {
      series["gauss" + m].push({ evaluations: m * panels, value: model.gaussLegendre(f, nodes[m], a, b, panels) });
    }
  }
  series.adaptive = [];
  for (const tolerance of TOLERANCES) {
    const run = model.adaptiveSimpson(f, a, b, tolerance, SWEEP_CAP);
    if (run.stop === "evaluations") {
      break;
    }
    series.adaptive.push({ evaluations: run.evaluations, value: run.value });
  }
  series.romberg = model.rombergDiagonal(f, a, b).map((value, k) => ({ evaluations: 2 ** k + 1, value }));
  for (const [key, degree] of [["three-eighths", 3], ["boole", 4]]) {
    series[key] = [];
    for (let n = degree; n <= 8192 && n + 1 <= MOST_EVALUATIONS; n *= 2) {
      series[key].push({ evaluations: n + 1, value: model.newtonCotes(f, degree, a, b, n) });
    }
  }
  return series;
}

// truth: { exact, a, b, value(rule, n) }; module: typedModule's.
async function checkFair(page, truth, module, label) {
  const { exact: integral, a, b } = truth;
  const series = modelSeries(module.f, a, b, module.nodes);
  await click(page, "input[name=axis][value=evaluations]");
  await settle(page, label + ": the other rules drawn", () => document.querySelectorAll("#convergence .fair-series").length > 0);
  const drawn = await page.evaluate(() => Object.fromEntries(Array.from(document.querySelectorAll("#convergence .fair-series"),
    (g) => [g.dataset.series, Array.from(g.querySelectorAll("[data-value]"),
      (mark) => ({ evaluations: Number(mark.dataset.evaluations), value: Number(mark.dataset.value), error: mark.dataset.error }))])));
  for (const [key, rows] of Object.entries(series)) {
    const want = rows.filter((row) => integral - row.value !== 0);
    const got = drawn[key] || [];
    const wrong = want.filter((row, i) => !got[i] || got[i].evaluations !== row.evaluations || got[i].value !== row.value ||
      got[i].error !== Math.abs(integral - row.value).toExponential(2));
    expect(got.length === want.length && wrong.length === 0, label + ", " + key + ": " + want.length + " points, each " +
      "the model's double and error; " + got.length + " drawn, first wrong at " + JSON.stringify(wrong[0]) + " (drawn " +
      JSON.stringify(got[want.indexOf(wrong[0])]) + ")");
  }
  await click(page, "input[name=axis][value=n]");

  // The table: the fewest evaluations to 1e-10, with its double.
  const fewest = (rows) => rows.filter((row) => Math.abs(integral - row.value) <= TARGET)
    .reduce((best, row) => (best === null || row.evaluations < best.evaluations ? row : best), null);
  const sweep = (rule) => [2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192].map((n) => ({
    evaluations: rule === 1 ? n / 2 : n + 1, value: truth.value(rule, n) }));
  const wanted = [1, 2, 3].map((rule) => fewest(sweep(rule))).concat(GAUSS_POINTS.map((m) => fewest(series["gauss" + m])),
    [fewest(series.adaptive), fewest(series.romberg), fewest(series["three-eighths"]), fewest(series.boole)]);
  const table = await page.evaluate(() => Array.from(document.querySelectorAll("#fair-table tbody tr"), (tr) => {
    const cell = tr.querySelector("td[data-value]");
    return cell ? { evaluations: Number(cell.textContent), value: Number(cell.dataset.value) } : null;
  }));
  const mismatched = wanted.map((want, i) => [want, table[i]]).filter(([want, got]) => (want === null) !== (got === null) ||
    (want !== null && (want.evaluations !== got.evaluations || want.value !== got.value)));
  expect(table.length === wanted.length && mismatched.length === 0, label + ": the table of evaluations to 1e-10 is the " +
    "model's: " + JSON.stringify(mismatched[0]));
  return { series, wanted };
}

// Adaptive Simpson in the explorer at tolerance (text): its double, work,
// error and every piece drawn, the model's.
async function checkAdaptive(page, truth, module, tolerance, label) {
  // Emptied first: not every browser's driver selects the text on a triple click.
  await click(page, "#tolerance", { clickCount: 3 });
  await page.evaluate(() => { document.getElementById("tolerance").value = ""; });
  await page.type("#tolerance", tolerance);
  await settle(page, label + ": adaptive Simpson at " + tolerance,
    (t) => document.getElementById("adaptive-geometry").dataset.shown === String(Number(t)) &&
      document.getElementById("adaptive-value").dataset.value !== undefined, tolerance);
  const shown = await page.evaluate(() => ({
    value: Number(document.getElementById("adaptive-value").dataset.value),
    error: document.getElementById("adaptive-error").textContent,
    evaluations: Number(document.getElementById("adaptive-evaluations").textContent),
    pieces: Number(document.getElementById("adaptive-pieces").textContent),
    drawn: Array.from(document.querySelectorAll("#adaptive-geometry .piece"), (band) => [Number(band.dataset.l), Number(band.dataset.r)]),
    note: document.getElementById("adaptive-note").textContent,
  }));
  const run = model.adaptiveSimpson(module.f, truth.a, truth.b, Number(tolerance), ONE_RUN_CAP);
  const error = truth.exact - run.value;
  expect(shown.value === run.value && shown.evaluations === run.evaluations && shown.pieces === run.pieces.length,
    label + ", adaptive Simpson to " + tolerance + ": value " + run.value + " from " + run.evaluations + " evaluations in " +
    run.pieces.length + " pieces; shown " + JSON.stringify([shown.value, shown.evaluations, shown.pieces]));
  expect(shown.error.replace(/\u2212/g, "-") === (error > 0 ? "+" : "") + error.toExponential(3),
    label + ", adaptive Simpson to " + tolerance + ": its true error " + error + ", shown " + shown.error);
  const listed = run.pieces.length <= 512;
  const wrong = run.pieces.findIndex(([l, r], i) => !shown.drawn[i] || shown.drawn[i][0] !== l || shown.drawn[i][1] !== r);
  expect(listed ? shown.drawn.length === run.pieces.length && wrong < 0 : shown.drawn.length === 0,
    label + ", adaptive Simpson to " + tolerance + ": " + (listed ? "each of its pieces drawn where the model puts it; " +
      "first wrong: " + wrong : "too many pieces to draw, none drawn") + " (" + shown.drawn.length + " drawn)");
  expect(run.stop === "tolerance" ? /met its estimate/.test(shown.note) : /stopped short/.test(shown.note),
    label + ", adaptive Simpson to " + tolerance + ": the note says how it stopped (" + run.stop + "): " + shown.note);
  expect(/is more than the tolerance/.test(shown.note) === (run.stop === "tolerance" && Math.abs(error) > Number(tolerance)),
    label + ", adaptive Simpson to " + tolerance + ": the note says where a tolerance met is not the error: " + shown.note);
  return { run, shown };
}

module.exports = { typedModule, checkFair, checkAdaptive };
