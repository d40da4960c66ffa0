// The markup that the page shows of the program's output: the convergence
// picture, its table of errors and orders, the Romberg triangle, and the
// explorer's picture of one rule. Pure functions from the result files' text,
// the rules' full doubles and f's values to HTML and SVG text, shared by the
// build step that writes them into index.html (prerender.js, under Node.js),
// by the page, and by its worker for a typed f (typed_worker.js).
//
// A problem says what the errors are measured against: the program's, with
// the exact integral and the files' reference value apart, or a typed f's,
// whose files and true errors both use its 50-digit integral rounded to
// double.
"use strict";

(function (root, factory) {
  if (typeof module === "object" && module.exports) {
    module.exports = factory();
  } else {
    root.IntegrateRender = factory();
  }
})(typeof self !== "undefined" ? self : this, function () {
  // The program's problem: the exact integral, and the reference value that
  // its files measure errors against, about 6.7e-9 above it.
  const PROGRAM = {
    a: 0,
    b: 0.8,
    exact: 3076 / 1875,
    reference: 1.64053334,
    exactName: "3076/1875",
    referenceName: "1.64053334",
    // Guide lines c / n^p: the leading error terms' slopes.
    guides: [1.28, 4.37],
  };
  // A typed f's problem, from its integral rounded to double.
  const typedProblem = (a, b, integral) => ({ a, b, exact: integral, reference: integral,
    exactName: "the integral rounded to double", referenceName: "the integral rounded to double", guides: null });

  // The explorer: f is drawn through CURVE_POINTS + 1 even steps, and the
  // shapes up to MAX_DRAWN_PANELS sub-intervals, beyond which they are
  // thinner than a line.
  const CURVE_POINTS = 160;
  const MAX_DRAWN_PANELS = 64;

  // The composite rules, named as in the menu, with a colour and a marker
  // shape each, so that they can be told apart without their colours.
  const RULES = [
    { method: 1, key: "midpoint", label: "mid-point", name: "1. Mid-Point Method", colour: "#1a5fb4", marker: "circle" },
    { method: 2, key: "trapezoid", label: "trapezoidal", name: "2. Trapezoidal Method", colour: "#a33a00", marker: "square" },
    { method: 3, key: "simpson", label: "Simpson", name: "3. Simpson Method", colour: "#1d7145", marker: "triangle" },
  ];
  // The guide lines' powers of n, with their dashes as in the legend.
  const GUIDES = [
    { power: 2, dashes: "6 4", through: ["trapezoid", "midpoint"] },
    { power: 4, dashes: "1 3", through: ["simpson"] },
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
  // pixels or more on a 320-pixel screen. The error axis spans 10^-16 to 1,
  // and more where a typed f's errors need it, in steps of 100.
  const PLOT = { left: 64, right: 350, top: 16, bottom: 246 };
  const X_RANGE = [Math.log10(1.5), Math.log10(12000)];
  const Y_RANGE = [-16, 0];
  const xOf = (n) =>
    PLOT.left + ((Math.log10(n) - X_RANGE[0]) / (X_RANGE[1] - X_RANGE[0])) * (PLOT.right - PLOT.left);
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

  const trueError = (row, problem) => Math.abs(row.value - problem.exact);

  // Each rule's plotted points, printed or true; an error of exactly zero
  // has no place on a logarithmic axis and is left out.
  function points(rows, kind, problem) {
    return rows
      .map((row) => {
        const error = kind === "printed" ? Number(row.printed) : trueError(row, problem);
        return { n: row.n, error, text: kind === "printed" ? row.printed : error.toExponential(2) };
      })
      .filter((point) => point.error > 0 && Number.isFinite(point.error));
  }

  // errors: for each rule key, its rows: { n, printed (text), value (double) };
  // a rule that could not run has none. The printed errors are hollow markers
  // on a thin line; the true errors, from the full doubles, solid markers on
  // a thick line.
  function convergenceSvg(errors, chosen, problem) {
    const series = RULES.map((rule) => ({ rule, printed: points(errors[rule.key] || [], "printed", problem),
      true: points(errors[rule.key] || [], "true", problem) }));
    const exponents = series.flatMap((s) => s.printed.concat(s.true)).map((point) => Math.log10(point.error));
    const wide = Math.max(Y_RANGE[1], ...exponents) - Math.min(Y_RANGE[0], ...exponents) > 24;
    const grid = wide ? 4 : 2; // a label at every other grid line
    const labelStep = 2 * grid;
    const range = [Math.min(Y_RANGE[0], grid * Math.floor(Math.min(...exponents) / grid)),
      Math.max(Y_RANGE[1], grid * Math.ceil(Math.max(...exponents) / grid))];
    const yOf = (error) =>
      PLOT.bottom - ((Math.log10(error) - range[0]) / (range[1] - range[0])) * (PLOT.bottom - PLOT.top);

    let out = tag("title", {}, "Error against n on logarithmic axes for the three composite rules: " +
      (problem.referenceName === problem.exactName ? "as printed and true, against " + problem.exactName
        : "as printed against " + problem.referenceName + ", and true against " + problem.exactName));
    out += tag("defs", {}, tag("clipPath", { id: "plot-area" },
      tag("rect", { x: PLOT.left, y: PLOT.top, width: PLOT.right - PLOT.left, height: PLOT.bottom - PLOT.top })));
    for (let exponent = range[0]; exponent <= range[1]; exponent += grid) {
      const y = round(yOf(10 ** exponent));
      out += tag("line", { class: "grid", x1: PLOT.left, x2: PLOT.right, y1: y, y2: y });
      if (exponent % labelStep === 0) {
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

    let lines = "";
    GUIDES.forEach((guide, i) => {
      const coefficient = problem.guides ? problem.guides[i] : guideThrough(guide, series);
      if (coefficient === null) {
        return;
      }
      const at = (n) => coefficient / n ** guide.power;
      lines += tag("line", { class: "guide", "stroke-dasharray": guide.dashes,
        x1: round(xOf(1.5)), y1: round(yOf(at(1.5))), x2: round(xOf(12000)), y2: round(yOf(at(12000))) });
    });
    if (problem.reference !== problem.exact) {
      const offset = round(yOf(Math.abs(problem.reference - problem.exact)));
      lines += tag("line", { class: "offset", x1: PLOT.left, x2: PLOT.right, y1: offset, y2: offset });
    }
    for (const { rule, ...kinds } of series) {
      let group = "";
      for (const kind of ["printed", "true"]) {
        if (kinds[kind].length === 0) {
          continue;
        }
        let line = tag("polyline", {
          points: kinds[kind].map((point) => round(xOf(point.n)) + "," + round(yOf(point.error))).join(" ") });
        for (const point of kinds[kind]) {
          line += marker(rule.marker, xOf(point.n), yOf(point.error), { "data-n": point.n, "data-error": point.text });
        }
        group += tag("g", { class: kind, "data-kind": kind }, line);
      }
      lines += tag("g", { class: "series" + (rule.key === chosen ? " chosen" : ""), "data-series": rule.key,
        stroke: rule.colour, fill: rule.colour }, group);
    }
    out += tag("g", { "clip-path": "url(#plot-area)" }, lines);
    return out;
  }

  // For a typed f, a guide's c from the first of its rules that has a true
  // error at n = 16, where the leading term usually rules and rounding does
  // not yet: the slope the rule would keep if f were smooth.
  function guideThrough(guide, series) {
    for (const key of guide.through) {
      const found = series.find((s) => s.rule.key === key).true.find((point) => point.n === 16);
      if (found) {
        return found.error * 16 ** guide.power;
      }
    }
    return null;
  }

  // Per doubling of n: the true error's ratio e(n/2) / e(n), and the observed
  // order log2 of it: 4 and 2 for the mid-point and trapezoidal rules, 16 and
  // 4 for Simpson's until rounding takes over, where f is smooth.
  function orderRows(errors, problem) {
    const rows = [];
    const ns = sweepNs(errors);
    for (let i = 1; i < ns.length; i++) {
      const cells = RULES.map((rule) => {
        const list = errors[rule.key] || [];
        const ratio = list.length > i ? trueError(list[i - 1], problem) / trueError(list[i], problem) : NaN;
        return { ratio, order: Math.log2(ratio) };
      });
      rows.push({ n: ns[i], cells });
    }
    return rows;
  }

  // The sweep's n, from any rule that ran.
  const sweepNs = (errors) =>
    (RULES.map((rule) => errors[rule.key] || []).find((rows) => rows.length > 0) || []).map((row) => row.n);

  const figure = (value, digits) => (Number.isFinite(value) ? value.toFixed(digits) : "\u2014");

  function orderTable(errors, chosen, problem) {
    let rules = tag("th", { scope: "col", rowspan: 2 }, "n");
    let parts = "";
    for (const rule of RULES) {
      const mark = { "data-series": rule.key, class: rule.key === chosen ? "chosen" : null };
      rules += tag("th", Object.assign({ scope: "colgroup", colspan: 2 }, mark), rule.label);
      parts += tag("th", Object.assign({ scope: "col" }, mark), "ratio") + tag("th", Object.assign({ scope: "col" }, mark), "order");
    }
    const body = orderRows(errors, problem)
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
  function errorTable(errors, problem) {
    let head = tag("th", { scope: "col" }, "n");
    for (const rule of RULES) {
      head += tag("th", { scope: "col" }, rule.label + " printed") + tag("th", { scope: "col" }, rule.label + " true");
    }
    const body = sweepNs(errors)
      .map((n, i) => {
        let cells = tag("th", { scope: "row" }, String(n));
        for (const rule of RULES) {
          const row = (errors[rule.key] || [])[i];
          cells += row ? tag("td", {}, row.printed) + tag("td", {}, trueError(row, problem).toExponential(2))
            : tag("td", {}, "\u2014") + tag("td", {}, "\u2014");
        }
        return tag("tr", {}, cells);
      })
      .join("");
    return tag("thead", {}, tag("tr", {}, head)) + tag("tbody", {}, body);
  }

  // errors from the three sweep files and each row's full double, read from
  // rule_sample's "VALUE ERROR DOUBLE". A rule whose file is a refusal,
  // "!MESSAGE", has no rows.
  function sweepErrors(files, sample) {
    const errors = {};
    for (const rule of RULES) {
      const file = files[rule.method];
      errors[rule.key] = file.startsWith("!") ? [] : sweepRows(file).map((row) => ({
        n: row.n,
        printed: row.error,
        value: Number(sample(rule.method, row.n).split(" ")[2]),
      }));
    }
    return errors;
  }

  // ---- The explorer's picture ---------------------------------------------

  // f over [a, b] in the 360 x 240 box of index.html, with the shapes of
  // rule at n. ys: f at CURVE_POINTS + 1 even steps, drawn where finite;
  // nodes: f at a + i h, i = 0 to n, or null when no shapes are drawn. The
  // vertical scale is the curve's, with 0 in it; shapes beyond it are cut.
  const AREA = { left: 46, right: 340, top: 12, bottom: 212 };

  // A tick's or an end's label: three significant digits.
  const short = (v) => String(Number(v.toPrecision(3))).replace("-", "\u2212");

  function ticks(ys) {
    const finite = ys.filter(Number.isFinite);
    let low = Math.min(0, ...finite);
    let high = Math.max(0, ...finite);
    if (!(high - low > 0 && Number.isFinite(high - low))) {
      high = low + 1;
    }
    const rough = (high - low) / 3;
    const unit = 10 ** Math.floor(Math.log10(rough));
    const step = unit * [1, 2, 5, 10].find((m) => m * unit >= rough);
    low = Math.floor(low / step) * step;
    high = Math.ceil(high / step) * step;
    const values = [];
    for (let k = Math.round(low / step); k <= Math.round(high / step); k++) {
      values.push(k * step);
    }
    return { low, high, values };
  }

  function geometrySvg({ a, b, ys, rule, n, nodes }) {
    const scale = ticks(ys);
    const gx = (x) => AREA.left + ((x - a) / (b - a)) * (AREA.right - AREA.left);
    const gy = (y) => AREA.bottom - ((y - scale.low) / (scale.high - scale.low)) * (AREA.bottom - AREA.top);
    const at = (x, y) => gx(x).toFixed(1) + "," + gy(y).toFixed(1);
    const base = gy(0).toFixed(1);
    const h = (b - a) / n;
    const x = (i) => a + i * h;
    let shapes = "";
    const drawn = (...values) => values.every(Number.isFinite);
    if (nodes) {
      if (rule === 1) {
        for (let i = 1; i < n; i += 2) {
          if (drawn(nodes[i])) {
            const top = gy(nodes[i]);
            shapes += tag("rect", { x: gx(x(i - 1)).toFixed(1), y: Math.min(top, gy(0)).toFixed(1),
              width: (gx(x(i + 1)) - gx(x(i - 1))).toFixed(1), height: Math.abs(gy(0) - top).toFixed(1) });
          }
        }
      } else if (rule === 2) {
        for (let i = 0; i < n; i++) {
          if (drawn(nodes[i], nodes[i + 1])) {
            shapes += tag("polygon", { points: [gx(x(i)).toFixed(1) + "," + base, at(x(i), nodes[i]),
              at(x(i + 1), nodes[i + 1]), gx(x(i + 1)).toFixed(1) + "," + base].join(" ") });
          }
        }
      } else {
        // The parabola through three points, as a quadratic Bezier curve:
        // its control point is 2 P1 - (P0 + P2) / 2.
        for (let i = 0; i < n; i += 2) {
          if (drawn(nodes[i], nodes[i + 1], nodes[i + 2])) {
            const [p0, p1, p2] = [i, i + 1, i + 2].map((j) => [gx(x(j)), gy(nodes[j])]);
            const control = [2 * p1[0] - (p0[0] + p2[0]) / 2, 2 * p1[1] - (p0[1] + p2[1]) / 2];
            const d = "M" + p0[0].toFixed(1) + "," + base + " L" + p0.map((v) => v.toFixed(1)).join(",") +
              " Q" + control.map((v) => v.toFixed(1)).join(",") + " " + p2.map((v) => v.toFixed(1)).join(",") +
              " L" + p2[0].toFixed(1) + "," + base + " Z";
            shapes += tag("path", { d });
          }
        }
      }
    }
    // The curve, broken where f is not finite.
    let curve = "";
    let run = [];
    ys.concat([NaN]).forEach((y, i) => {
      if (Number.isFinite(y)) {
        run.push(at(a + ((b - a) * i) / CURVE_POINTS, y));
      } else {
        curve += run.length > 1 ? tag("polyline", { class: "curve", points: run.join(" ") }) : "";
        run = [];
      }
    });
    let out = tag("title", { id: "geometry-title" },
      "The integrand on [" + short(a) + ", " + short(b) + "] with the chosen rule's shapes");
    out += tag("defs", {}, tag("clipPath", { id: "geometry-area" },
      tag("rect", { x: AREA.left, y: AREA.top, width: AREA.right - AREA.left, height: AREA.bottom - AREA.top })));
    out += tag("g", { class: "shapes", "clip-path": "url(#geometry-area)" }, shapes) + curve;
    out += tag("line", { class: "axis", x1: AREA.left, x2: AREA.right, y1: base, y2: base });
    for (const v of [a, (a + b) / 2, b]) {
      out += tag("text", { x: gx(v).toFixed(1), y: AREA.bottom + 20, "text-anchor": "middle" }, short(v));
    }
    for (const v of scale.values) {
      out += tag("text", { x: AREA.left - 6, y: (gy(v) + 5).toFixed(1), "text-anchor": "end" }, short(v));
    }
    return out;
  }

  return { PROGRAM, typedProblem, CURVE_POINTS, MAX_DRAWN_PANELS, RULES, escape, tag, rombergTable,
    convergenceSvg, orderTable, errorTable, sweepErrors, geometrySvg };
});
