// Romberg's table to a student's tolerance (romberg_trace.hpp's answer):
// its rows with their evaluations and each row's last entry's true error,
// the rows past the stop marked, and what stopped it, in words. Pure
// functions, in the style of render.js.
import { minus, superscript, tag } from "./render.js";

const COLUMNS = ["trapezoid", "Simpson", "Boole"];

// The tolerance as a student reads it: 10^-6 for 1e-6, else as given.
function tenTo(tolerance) {
  const exponent = Math.log10(tolerance);
  return Number.isInteger(exponent) ? "10" + superscript(exponent) : minus(String(tolerance));
}

const evaluations = (k) => 2 ** (k - 1) + 1;

function rombergOwnTable({ rows, stop }, exact) {
  const columns = rows.length;
  let head = tag("th", { scope: "col" }, "k") + tag("th", { scope: "col" }, "evaluations");
  for (let j = 1; j <= columns; j++) {
    head += tag("th", { scope: "col" }, COLUMNS[j - 1] || "R(k, " + j + ")");
  }
  head += tag("th", { scope: "col" }, "last entry's true error");
  const body = rows.map((entries, i) => {
    const k = i + 1;
    let cells = tag("th", { scope: "row" }, String(k) + (k > stop.row ? " (past the stop)" : "")) +
      tag("td", {}, String(evaluations(k)));
    for (let j = 0; j < columns; j++) {
      cells += tag("td", {}, j < entries.length ? minus(entries[j].toPrecision(12)) : "");
    }
    const error = exact - entries[entries.length - 1];
    cells += tag("td", {}, Number.isFinite(error) ? minus(error.toExponential(2)) : "\u2014");
    return tag("tr", { class: k > stop.row ? "past" : k === stop.row ? "stop" : null }, cells);
  }).join("");
  return tag("thead", {}, tag("tr", {}, head)) + tag("tbody", {}, body);
}

// "Stopped by its 10^-6 rule at row 5, after 17 evaluations: R(5, 5) has a
// true error of 2.8e-10."
function rombergOwnWords({ rows, stop }, tolerance, exact) {
  const last = rows[stop.row - 1];
  const error = exact - last[last.length - 1];
  return (stop.converged ? "Stopped by its " + tenTo(tolerance) + " rule at row " + stop.row
    : "Stopped at its row limit, row " + stop.row + ", before two neighbours agreed within " + tenTo(tolerance)) +
    ", after " + evaluations(stop.row) + " evaluations" + (Number.isFinite(error) ? ": its last entry's true error is " +
    minus(error.toExponential(2)) : "") + "." + (rows.length > stop.row ? (rows.length - stop.row === 1 ? " The row after it is"
    : " The " + (rows.length - stop.row) + " rows after it are") + " what Romberg would have given had it gone on." : "");
}

export { rombergOwnTable, rombergOwnWords, tenTo };
