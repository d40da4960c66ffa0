// What the browser test reads off the page, run inside it (page.evaluate):
// each function stands alone, and returns plain data, places in the
// pictures' own units, for the test to hold against its own numbers.
"use strict";

// A picture on logarithmic axes (#convergence or #split): its labelled
// ticks, each series' markers and lines, the guide lines and best-n marks.
function logPicture(id) {
  const svg = document.getElementById(id);
  // A marker's centre from its attributes, as its box would give it: a
  // section the browser has not drawn yet (content-visibility) has no boxes.
  const centre = (element) => {
    const number = (name) => Number(element.getAttribute(name));
    if (element.tagName === "circle") {
      return { x: number("cx"), y: number("cy") };
    }
    if (element.tagName === "rect") {
      return { x: number("x") + number("width") / 2, y: number("y") + number("height") / 2 };
    }
    const values = (element.getAttribute("points") || element.getAttribute("d") || "").match(/-?[\d.]+/g).map(Number);
    const xs = values.filter((_, i) => i % 2 === 0);
    const ys = values.filter((_, i) => i % 2 === 1);
    return { x: (Math.min(...xs) + Math.max(...xs)) / 2, y: (Math.min(...ys) + Math.max(...ys)) / 2 };
  };
  const points = (polyline) => polyline.getAttribute("points").trim().split(/\s+/).map((p) => p.split(",").map(Number));
  const series = {};
  for (const group of svg.querySelectorAll(".series")) {
    const kinds = {};
    for (const kind of group.querySelectorAll("[data-kind]")) {
      kinds[kind.dataset.kind] = Array.from(kind.querySelectorAll("[data-n]"), (m) =>
        Object.assign({ n: Number(m.dataset.n), error: m.dataset.error }, centre(m)));
    }
    series[group.dataset.series] = { colour: group.getAttribute("stroke"), chosen: group.classList.contains("chosen"),
      kinds, best: Array.from(group.querySelectorAll(".best"), (line) => ({ n: Number(line.dataset.n),
        x: Number(line.getAttribute("x1")) })) };
  }
  return {
    xTicks: Array.from(svg.querySelectorAll("text.x-tick"), (t) => ({ v: Number(t.textContent), x: Number(t.getAttribute("x")) })),
    yTicks: Array.from(svg.querySelectorAll("text.y-tick"), (t) => ({
      exponent: Number(t.textContent.slice(2).replace("\u2212", "-")), y: Number(t.getAttribute("y")) - 5 })),
    titles: Array.from(svg.querySelectorAll("text.axis-title"), (t) => t.textContent),
    series,
    order: Array.from(svg.querySelectorAll(".series"), (g) => g.dataset.series),
    guides: Array.from(svg.querySelectorAll(".guide"), (g) => ({ key: g.dataset.series, slope: g.classList.contains("slope"),
      points: points(g) })),
    bounds: Array.from(svg.querySelectorAll(".bound"), (g) => ({ key: g.dataset.series, points: points(g) })),
    offset: Array.from(svg.querySelectorAll(".offset"), (line) => Number(line.getAttribute("y1"))),
    labels: Array.from(svg.querySelectorAll(".best-label"), (t) => t.textContent),
  };
}

// The explorer's picture: its ticks, shapes, the points marked, and the
// region drawn past the shapes.
function geometryPicture() {
  const svg = document.getElementById("geometry");
  const number = (element, name) => Number(element.getAttribute(name));
  return {
    xTicks: Array.from(svg.querySelectorAll("text.x-tick"), (t) => ({ v: Number(t.textContent.replace("\u2212", "-")),
      x: number(t, "x") })),
    yTicks: Array.from(svg.querySelectorAll("text.y-tick"), (t) => ({ v: Number(t.textContent.replace("\u2212", "-")),
      y: number(t, "y") - 5 })),
    rects: Array.from(svg.querySelectorAll(".shapes rect"), (r) => ["x", "y", "width", "height"].map((k) => number(r, k))),
    polygons: Array.from(svg.querySelectorAll(".shapes polygon"), (p) =>
      p.getAttribute("points").trim().split(/\s+/).map((q) => q.split(",").map(Number))),
    paths: Array.from(svg.querySelectorAll(".shapes path"), (p) => p.getAttribute("d")),
    base: number(svg.querySelector("line.axis"), "y1"),
    nodes: Array.from(svg.querySelectorAll(".nodes circle"), (c) => ({ i: Number(c.dataset.i), x: number(c, "cx"),
      y: number(c, "cy") })),
    union: svg.querySelectorAll(".union").length,
    over: svg.querySelectorAll(".over").length,
    under: svg.querySelectorAll(".under").length,
    shown: svg.dataset.shown,
  };
}

// The tables of orders, one a rule: each row's cells, and whether it is
// greyed.
function orderTables() {
  return Object.fromEntries(Array.from(document.querySelectorAll("#orders table[data-series]"), (table) => [
    table.dataset.series,
    { chosen: table.classList.contains("chosen"), rows: Array.from(table.querySelectorAll("tbody tr"), (tr) => ({
      n: Number(tr.querySelector("th").firstChild.textContent),
      cells: Array.from(tr.querySelectorAll("td"), (td) => td.textContent),
      grey: tr.classList.contains("rounding") })) },
  ]));
}

// The table of every plotted error: per n, per rule, its four cells.
function errorTable() {
  const keys = Array.from(document.querySelectorAll("#errors thead th[data-series]"), (th) => th.dataset.series);
  return Array.from(document.querySelectorAll("#errors tbody tr"), (tr) => {
    const cells = Array.from(tr.querySelectorAll("td"), (td) => td.textContent);
    return { n: Number(tr.querySelector("th").textContent),
      rules: Object.fromEntries(keys.map((key, i) => [key, cells.slice(4 * i, 4 * i + 4)])) };
  });
}

// The Romberg triangle as shown.
function rombergTable() {
  return {
    heads: Array.from(document.querySelectorAll("#romberg thead th"), (th) => th.textContent),
    panels: Array.from(document.querySelectorAll("#romberg tbody tr"), (tr) => tr.querySelectorAll("td")[0].textContent),
    ks: Array.from(document.querySelectorAll("#romberg tbody tr"), (tr) => tr.querySelector("th").textContent),
    rows: Array.from(document.querySelectorAll("#romberg tbody tr"), (tr) =>
      Array.from(tr.querySelectorAll("td[data-column]"), (td) => td.textContent)),
    percents: Array.from(document.querySelectorAll("#romberg tbody td.percent"), (td) => td.textContent),
  };
}

// The explorer's values, its note and its rule.
function explorerState() {
  const text = (id) => document.getElementById(id).textContent;
  const value = document.getElementById("rule-value");
  return {
    value: text("rule-value"),
    full: value.dataset.value,
    error: text("rule-error"),
    boundFormula: text("bound-formula"),
    trueError: text("rule-true-error"),
    estimate: text("rule-estimate"),
    bound: text("rule-bound"),
    order: text("rule-order"),
    sumNote: text("sum-note"),
    invalid: document.getElementById("n").getAttribute("aria-invalid"),
    help: text("n-help"),
    note: text("geometry-note"),
    rule: document.querySelector("input[name=rule]:checked").value,
    live: value.closest("[aria-live=polite]") !== null || value.closest("output") !== null,
    formula: Array.from(document.querySelectorAll(".rule-formula"))
      .filter((p) => getComputedStyle(p).visibility === "visible").map((p) => p.dataset.rule),
  };
}

// The node-by-node table, open.
function nodeTable() {
  const number = (text) => Number(text.replace(/\u2212/g, "-"));
  return {
    rows: Array.from(document.querySelectorAll("#node-table tbody tr"), (tr) => {
      const cells = Array.from(tr.querySelectorAll("th, td"), (cell) => cell.textContent);
      return { i: Number(cells[0]), x: number(cells[1]), f: number(cells[2]), weight: Number(cells[3]), sum: number(cells[4]) };
    }),
    caption: document.querySelector("#node-table caption")?.textContent || "",
    note: document.getElementById("nodes-note").textContent,
  };
}

// Contrast of each series' colour, at the opacity it is drawn with, on
// white (WCAG's relative luminance).
function seriesContrast() {
  const luminance = ([r, g, b]) => {
    const channel = (c) => {
      c /= 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    };
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
  };
  const found = [];
  for (const line of document.querySelectorAll("#convergence .series polyline, #split .series polyline")) {
    let opacity = 1;
    for (let e = line; e && e instanceof SVGElement; e = e.parentNode) {
      opacity *= Number(getComputedStyle(e).opacity);
    }
    const rgb = getComputedStyle(line).stroke.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number);
    const seen = rgb.map((c) => opacity * c + (1 - opacity) * 255);
    found.push({ series: line.closest(".series").dataset.series, contrast: 1.05 / (luminance(seen) + 0.05) });
  }
  return found;
}

// Each legend, by the picture it is for: the words and colours of its
// items shown.
function legends() {
  const of = (picture) => Array.from(document.querySelectorAll("ul.legend[data-for=" + picture + "] li"))
    .filter((li) => li.getClientRects().length > 0)
    .map((li) => ({ text: li.textContent.replace(/\s+/g, " ").trim(),
      colour: li.querySelector("[fill]:not([fill='#fff'])")?.getAttribute("fill") }));
  return { convergence: of("convergence"), split: of("split"), geometry: of("geometry") };
}

module.exports = { legends,  logPicture, geometryPicture, orderTables, errorTable, rombergTable, explorerState, nodeTable, seriesContrast };
