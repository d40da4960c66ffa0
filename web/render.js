// The markup that the page shows of the program's output: the convergence
// picture, its table of errors and orders, and the Romberg triangle. Pure
// functions from the result files' text (and the rules' full doubles) to HTML
// and SVG text, shared by the build step that writes them into index.html
// (prerender.js, under Node.js) and by the page when the module has run.
"use strict";

(function (root, factory) {
  if (typeof module === "object" && module.exports) {
    module.exports = factory();
  } else {
    root.IntegrateRender = factory();
  }
})(typeof self !== "undefined" ? self : this, function () {
  // The exact integral, and the reference value that the files measure
  // errors against, about 6.7e-9 above it.
  const EXACT = 3076 / 1875;
  const REFERENCE = 1.64053334;

  // The composite rules, named as in the menu, with a colour and a marker
  // shape each, so that they can be told apart without their colours.
  const RULES = [
    { method: 1, key: "midpoint", label: "mid-point", name: "1. Mid-Point Method", colour: "#1a5fb4", marker: "circle" },
    { method: 2, key: "trapezoid", label: "trapezoidal", name: "2. Trapezoidal Method", colour: "#a33a00", marker: "square" },
    { method: 3, key: "simpson", label: "Simpson", name: "3. Simpson Method", colour: "#1d7145", marker: "triangle" },
  ];
  // Guide lines c / n^p: the leading error terms' slopes.
  const GUIDES = [
    { coefficient: 1.28, power: 2, dashes: "6 4" },
    { coefficient: 4.37, power: 4, dashes: "1 3" },
  ];

  const escape = (text) =>
    String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");

  function tag(name, attributes, content) {
    const list = Object.entries(attributes || {})
      .filter(([, value]) => value !== null && value !== undefined)
      .map(([key, value]) => " " + key + '="' + escape(value) + '"')
      .join("");
    return "<" + name + list + (content === undefined ? "/>" : ">" + content + "</" + name + ">");
  }

  // The rows of a sweep file: after the title, an empty line and the header,
  // "n \tvalue \t\terror \t"; the numbers are kept as printed.
  function sweepRows(text) {
    return text
      .split("\n")
      .slice(3)
      .filter((line) => line.trim() !== "")
      .map((line) => {
        const [n, value, error] = line.trim().split(/\s+/);
        return { n: Number(n), value, error };
      });
  }

  // The rows of the Romberg file: "k \tR(k,1) \t... \t(percent) \t".
  function rombergRows(text) {
    return text
      .split("\n")
      .filter((line) => line.trim() !== "")
      .map((line) => {
        const fields = line.split(" \t").filter((field) => field.trim() !== "");
        return {
          k: Number(fields[0]),
          entries: fields.slice(1, -1),
          percent: fields[fields.length - 1].replace(/^\(|\)$/g, ""),
        };
      });
  }

  // Romberg's columns are the composite rules that Richardson extrapolation
  // builds from the trapezoid, then unnamed higher orders.
  const ROMBERG_COLUMNS = ["trapezoid", "Simpson", "Boole"];

  function rombergTable(text) {
    const rows = rombergRows(text);
    const columns = Math.max(...rows.map((row) => row.entries.length));
    let head = tag("th", { scope: "col" }, "k") + tag("th", { scope: "col" }, "panels");
    for (let j = 1; j <= columns; j++) {
      head += tag("th", { scope: "col" }, ROMBERG_COLUMNS[j - 1] || "R(k, " + j + ")");
    }
    head += tag("th", { scope: "col" }, "percent error");
    const body = rows
      .map((row) => {
        let cells = tag("th", { scope: "row" }, String(row.k)) + tag("td", {}, String(2 ** (row.k - 1)));
        for (let j = 0; j < columns; j++) {
          cells += tag("td", { "data-column": j + 1 }, row.entries[j] || "");
        }
        return tag("tr", {}, cells + tag("td", { class: "percent" }, escape(row.percent)));
      })
      .join("");
    return tag("thead", {}, tag("tr", {}, head)) + tag("tbody", {}, body);
  }

  // The picture: log10 n across, log10 of the error up, in the 360 x 300 box
  // of index.html. Its text is set at 15 units, so that it reads at 11 CSS
  // pixels or more on a 320-pixel screen.
  const PLOT = { left: 64, right: 350, top: 16, bottom: 246 };
  const X_RANGE = [Math.log10(1.5), Math.log10(12000)];
  const Y_RANGE = [-16, 0];
  const xOf = (n) =>
    PLOT.left + ((Math.log10(n) - X_RANGE[0]) / (X_RANGE[1] - X_RANGE[0])) * (PLOT.right - PLOT.left);
  const yOf = (error) =>
    PLOT.bottom - ((Math.log10(error) - Y_RANGE[0]) / (Y_RANGE[1] - Y_RANGE[0])) * (PLOT.bottom - PLOT.top);
  const round = (v) => Math.round(v * 10) / 10;

  function marker(shape, x, y, attributes) {
    x = round(x);
    y = round(y);
    if (shape === "circle") {
      return tag("circle", Object.assign({ cx: x, cy: y, r: 3.5 }, attributes));
    }
    if (shape === "square") {
      return tag("rect", Object.assign({ x: x - 3.5, y: y - 3.5, width: 7, height: 7 }, attributes));
    }
    const points = [x + "," + (y - 4.5), x - 4.5 + "," + (y + 3.5), x + 4.5 + "," + (y + 3.5)].join(" ");
    return tag("polygon", Object.assign({ points }, attributes));
  }

  // "10" with a raised exponent.
  function power(x, y, exponent) {
    return tag("text", { x, y, "text-anchor": "end" },
      "10" + tag("tspan", { dy: -7, class: "exponent" }, String(exponent).replace("-", "\u2212")));
  }

  // errors: for each rule key, its rows: { n, printed (text), value (double) }.
  // The printed errors are hollow markers on a thin line; the true errors,
  // against 3076/1875 from the full doubles, solid markers on a thick line.
  // An error of exactly zero has no place on a logarithmic axis and is left out.
  function convergenceSvg(errors, chosen) {
    let out = tag("title", {}, "Error against n on logarithmic axes for the three composite rules: " +
      "as printed against 1.64053334, and true against 3076/1875");
    out += tag("defs", {}, tag("clipPath", { id: "plot-area" },
      tag("rect", { x: PLOT.left, y: PLOT.top, width: PLOT.right - PLOT.left, height: PLOT.bottom - PLOT.top })));
    for (let exponent = Y_RANGE[0]; exponent <= Y_RANGE[1]; exponent += 2) {
      const y = round(yOf(10 ** exponent));
      out += tag("line", { class: "grid", x1: PLOT.left, x2: PLOT.right, y1: y, y2: y });
      if (exponent % 4 === 0) {
        out += power(PLOT.left - 5, y + 5, exponent);
      }
    }
    for (let n = 2; n <= 8192; n *= 8) {
      const x = round(xOf(n));
      out += tag("line", { class: "grid", x1: x, x2: x, y1: PLOT.top, y2: PLOT.bottom });
      out += tag("text", { x, y: PLOT.bottom + 18, "text-anchor": "middle" }, String(n));
    }
    out += tag("rect", { class: "axis", x: PLOT.left, y: PLOT.top, width: PLOT.right - PLOT.left,
      height: PLOT.bottom - PLOT.top });
    out += tag("text", { x: (PLOT.left + PLOT.right) / 2, y: PLOT.bottom + 40, "text-anchor": "middle" },
      "sub-intervals n");

    let series = "";
    for (const guide of GUIDES) {
      const at = (n) => guide.coefficient / n ** guide.power;
      series += tag("line", { class: "guide", "stroke-dasharray": guide.dashes,
        x1: round(xOf(1.5)), y1: round(yOf(at(1.5))), x2: round(xOf(12000)), y2: round(yOf(at(12000))) });
    }
    const offset = round(yOf(REFERENCE - EXACT));
    series += tag("line", { class: "offset", x1: PLOT.left, x2: PLOT.right, y1: offset, y2: offset });
    for (const rule of RULES) {
      const rows = errors[rule.key] || [];
      let group = "";
      for (const kind of ["printed", "true"]) {
        const points = rows
          .map((row) => ({ n: row.n, error: kind === "printed" ? Number(row.printed) : Math.abs(row.value - EXACT),
            text: kind === "printed" ? row.printed : Math.abs(row.value - EXACT).toExponential(2) }))
          .filter((point) => point.error > 0 && Number.isFinite(point.error));
        if (points.length === 0) {
          continue;
        }
        let line = tag("polyline", {
          points: points.map((point) => round(xOf(point.n)) + "," + round(yOf(point.error))).join(" ") });
        for (const point of points) {
          line += marker(rule.marker, xOf(point.n), yOf(point.error), { "data-n": point.n, "data-error": point.text });
        }
        group += tag("g", { class: kind, "data-kind": kind }, line);
      }
      series += tag("g", { class: "series" + (rule.key === chosen ? " chosen" : ""), "data-series": rule.key,
        stroke: rule.colour, fill: rule.colour }, group);
    }
    out += tag("g", { "clip-path": "url(#plot-area)" }, series);
    return out;
  }

  // Per doubling of n: the true error's ratio e(n/2) / e(n), and the observed
  // order log2 of it: 4 and 2 for the mid-point and trapezoidal rules, 16 and
  // 4 for Simpson's until rounding takes over.
  function orderRows(errors) {
    const rows = [];
    const ns = (errors.midpoint || []).map((row) => row.n);
    for (let i = 1; i < ns.length; i++) {
      const cells = RULES.map((rule) => {
        const list = errors[rule.key] || [];
        const before = Math.abs(list[i - 1].value - EXACT);
        const now = Math.abs(list[i].value - EXACT);
        const ratio = before / now;
        return { ratio, order: Math.log2(ratio) };
      });
      rows.push({ n: ns[i], cells });
    }
    return rows;
  }

  const figure = (value, digits) => (Number.isFinite(value) ? value.toFixed(digits) : "\u2014");

  function orderTable(errors, chosen) {
    let rules = tag("th", { scope: "col", rowspan: 2 }, "n");
    let parts = "";
    for (const rule of RULES) {
      const mark = { "data-series": rule.key, class: rule.key === chosen ? "chosen" : null };
      rules += tag("th", Object.assign({ scope: "colgroup", colspan: 2 }, mark), rule.label);
      parts += tag("th", Object.assign({ scope: "col" }, mark), "ratio") + tag("th", Object.assign({ scope: "col" }, mark), "order");
    }
    const body = orderRows(errors)
      .map((row) => {
        let cells = tag("th", { scope: "row" }, String(row.n));
        row.cells.forEach((cell, i) => {
          cells += tag("td", { "data-series": RULES[i].key }, figure(cell.ratio, 2)) +
            tag("td", { "data-series": RULES[i].key }, figure(cell.order, 2));
        });
        return tag("tr", {}, cells);
      })
      .join("");
    return tag("thead", {}, tag("tr", {}, rules) + tag("tr", {}, parts)) + tag("tbody", {}, body);
  }

  // The plotted numbers as a table: the text alternative of the picture.
  function errorTable(errors) {
    let head = tag("th", { scope: "col" }, "n");
    for (const rule of RULES) {
      head += tag("th", { scope: "col" }, rule.label + " printed") + tag("th", { scope: "col" }, rule.label + " true");
    }
    const ns = (errors.midpoint || []).map((row) => row.n);
    const body = ns
      .map((n, i) => {
        let cells = tag("th", { scope: "row" }, String(n));
        for (const rule of RULES) {
          const row = errors[rule.key][i];
          cells += tag("td", {}, row.printed) + tag("td", {}, Math.abs(row.value - EXACT).toExponential(2));
        }
        return tag("tr", {}, cells);
      })
      .join("");
    return tag("thead", {}, tag("tr", {}, head)) + tag("tbody", {}, body);
  }

  // errors from the three sweep files and each row's full double, read from
  // rule_sample's "VALUE ERROR DOUBLE".
  function sweepErrors(files, sample) {
    const errors = {};
    for (const rule of RULES) {
      errors[rule.key] = sweepRows(files[rule.method]).map((row) => ({
        n: row.n,
        printed: row.error,
        value: Number(sample(rule.method, row.n).split(" ")[2]),
      }));
    }
    return errors;
  }

  return { EXACT, RULES, escape, tag, rombergTable, convergenceSvg, orderTable, errorTable, sweepErrors };
});
