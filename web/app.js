// The browser edition of integrate. It loads the WebAssembly module built
// from the program's own C++ (integrate.js, integrate.wasm), runs the methods
// through it, and shows what they write: the chosen method's result file as
// it stands, the convergence of the three sweeps drawn from their files, and
// the Romberg triangle. Nothing is fetched but this page's own files.
"use strict";

(function () {
  const FILE_NAME = (method) => "Result_" + method + ".txt";

  // The sweeps in the picture, with a marker shape each, so that they can be
  // told apart without their colours.
  const SWEEPS = [
    { method: 1, key: "midpoint", label: "mid-point", colour: "#1a5fb4", marker: "circle" },
    { method: 2, key: "trapezoid", label: "trapezoidal", colour: "#c64600", marker: "square" },
    { method: 3, key: "simpson", label: "Simpson", colour: "#26a269", marker: "triangle" },
  ];
  // The reference value 1.64053334 lies this far above the exact integral
  // 3076/1875, so no printed error can fall below it.
  const REFERENCE_OFFSET = 6.7e-9;
  // Guide lines c / n^p, the leading error terms' slopes.
  const GUIDES = [
    { coefficient: 1.28, power: 2, label: "n\u207b\u00b2", dashes: "6 4" },
    { coefficient: 4.37, power: 4, label: "n\u207b\u2074", dashes: "1 3" },
  ];

  const status = document.getElementById("status");
  const buttons = Array.from(document.querySelectorAll("#methods button"));
  const resultSection = document.getElementById("result");
  const resultTitle = document.getElementById("result-title");
  const resultText = document.getElementById("result-text");
  const saveButton = document.getElementById("save");
  const picture = document.getElementById("convergence");
  const romberg = document.getElementById("romberg");

  const latest = {}; // method -> the text of its last result file
  let module = null;
  let shown = 0;

  function fail(message) {
    status.textContent = message;
    status.classList.add("failed");
  }

  // Runs the method in the module; returns its file's text, or "" when the
  // module could not write it.
  function run(method) {
    const text = module.ccall("method_result", "string", ["number"], [method]);
    if (text === "") {
      fail("Method " + method + " could not write " + FILE_NAME(method) + ".");
    } else {
      latest[method] = text;
    }
    return text;
  }

  function show(method) {
    shown = method;
    for (const button of buttons) {
      button.setAttribute("aria-pressed", String(Number(button.dataset.method) === method));
    }
    resultTitle.textContent = FILE_NAME(method);
    saveButton.textContent = "Save " + FILE_NAME(method);
    resultText.textContent = latest[method] || "";
    resultSection.hidden = false;
  }

  function choose(method) {
    if (run(method) === "") {
      return;
    }
    show(method);
    if (method === 4) {
      drawRomberg(latest[4]);
    } else {
      drawConvergence();
    }
    status.textContent = FILE_NAME(method) + " written by " + buttons[method - 1].textContent + ".";
  }

  function save() {
    const blob = new Blob([latest[shown]], { type: "text/plain" });
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = FILE_NAME(shown);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  // The rows of a sweep file: after the title, an empty line and the header,
  // "n \tvalue \terror"; the numbers are kept as printed.
  function sweepRows(text) {
    return text
      .split("\n")
      .slice(3)
      .filter((line) => line.trim() !== "")
      .map((line) => {
        const [n, value, error] = line.trim().split(/\s+/);
        return { n, value, error };
      });
  }

  // The rows of the Romberg file: "k \tR(k,1) \t... \t(percent) \t".
  function rombergRows(text) {
    return text
      .split("\n")
      .filter((line) => line.trim() !== "")
      .map((line) => {
        const fields = line.split(" \t").filter((field) => field !== "");
        return {
          k: fields[0],
          entries: fields.slice(1, -1),
          percent: fields[fields.length - 1].replace(/^\(|\)$/g, ""),
        };
      });
  }

  function drawRomberg(text) {
    const rows = rombergRows(text);
    const columns = Math.max(...rows.map((row) => row.entries.length));
    romberg.replaceChildren();
    const head = romberg.createTHead().insertRow();
    const heading = (content) => {
      const cell = document.createElement("th");
      cell.scope = "col";
      cell.textContent = content;
      head.appendChild(cell);
    };
    heading("k");
    for (let j = 1; j <= columns; j++) {
      heading("R(k, " + j + ")");
    }
    heading("percent error");
    const body = romberg.createTBody();
    for (const row of rows) {
      const line = body.insertRow();
      const rowHeading = document.createElement("th");
      rowHeading.scope = "row";
      rowHeading.textContent = row.k;
      line.appendChild(rowHeading);
      for (let j = 0; j < columns; j++) {
        line.insertCell().textContent = row.entries[j] || "";
      }
      line.insertCell().textContent = row.percent;
    }
  }

  // The picture: log10 n across, log10 of the error up, in a 640 x 440 box.
  const PLOT = { left: 72, right: 624, top: 16, bottom: 372 };
  const X_RANGE = [Math.log10(1.5), Math.log10(12000)];
  const Y_RANGE = [-10, 0];
  const SVG = "http://www.w3.org/2000/svg";

  const xOf = (n) =>
    PLOT.left + ((Math.log10(n) - X_RANGE[0]) / (X_RANGE[1] - X_RANGE[0])) * (PLOT.right - PLOT.left);
  const yOf = (error) =>
    PLOT.bottom - ((Math.log10(error) - Y_RANGE[0]) / (Y_RANGE[1] - Y_RANGE[0])) * (PLOT.bottom - PLOT.top);

  function element(name, attributes, parent, text) {
    const node = document.createElementNS(SVG, name);
    for (const [key, value] of Object.entries(attributes)) {
      node.setAttribute(key, String(value));
    }
    if (text !== undefined) {
      node.textContent = text;
    }
    parent.appendChild(node);
    return node;
  }

  function marker(shape, x, y, colour, parent, attributes) {
    const common = Object.assign({ fill: colour }, attributes);
    if (shape === "circle") {
      return element("circle", Object.assign({ cx: x, cy: y, r: 4 }, common), parent);
    }
    if (shape === "square") {
      return element("rect", Object.assign({ x: x - 4, y: y - 4, width: 8, height: 8 }, common), parent);
    }
    const points = [x + "," + (y - 5), x - 5 + "," + (y + 4), x + 5 + "," + (y + 4)].join(" ");
    return element("polygon", Object.assign({ points }, common), parent);
  }

  // "10" with a raised exponent.
  function power(parent, x, y, exponent, anchor) {
    const label = element("text", { x, y, "text-anchor": anchor }, parent, "10");
    element("tspan", { dy: -6, "font-size": 9 }, label, String(exponent).replace("-", "\u2212"));
    return label;
  }

  function drawConvergence() {
    picture.replaceChildren();
    element("title", {}, picture, "Absolute error against n on log-log axes for the three composite rules");
    const clip = element("clipPath", { id: "plot-area" }, element("defs", {}, picture));
    element("rect", { x: PLOT.left, y: PLOT.top, width: PLOT.right - PLOT.left, height: PLOT.bottom - PLOT.top }, clip);

    for (let exponent = Y_RANGE[0]; exponent <= Y_RANGE[1]; exponent++) {
      const y = yOf(Math.pow(10, exponent));
      element("line", { class: "grid", x1: PLOT.left, x2: PLOT.right, y1: y, y2: y }, picture);
      if (exponent % 2 === 0) {
        power(picture, PLOT.left - 8, y + 4, exponent, "end");
      }
    }
    for (let n = 2; n <= 8192; n *= 4) {
      const x = xOf(n);
      element("line", { class: "grid", x1: x, x2: x, y1: PLOT.top, y2: PLOT.bottom }, picture);
      element("text", { x, y: PLOT.bottom + 18, "text-anchor": "middle" }, picture, String(n));
    }
    element("rect", { class: "axis", x: PLOT.left, y: PLOT.top, width: PLOT.right - PLOT.left,
      height: PLOT.bottom - PLOT.top, fill: "none" }, picture);
    element("text", { x: (PLOT.left + PLOT.right) / 2, y: PLOT.bottom + 40, "text-anchor": "middle" }, picture,
      "number of sub-intervals n");
    element("text", { x: 16, y: (PLOT.top + PLOT.bottom) / 2, "text-anchor": "middle",
      transform: "rotate(-90 16 " + (PLOT.top + PLOT.bottom) / 2 + ")" }, picture, "absolute error");

    const clipped = element("g", { "clip-path": "url(#plot-area)" }, picture);
    for (const guide of GUIDES) {
      const at = (n) => guide.coefficient / Math.pow(n, guide.power);
      element("line", { class: "guide", "stroke-dasharray": guide.dashes,
        x1: xOf(1.5), y1: yOf(at(1.5)), x2: xOf(12000), y2: yOf(at(12000)) }, clipped);
    }
    const offsetY = yOf(REFERENCE_OFFSET);
    element("line", { class: "offset", x1: PLOT.left, x2: PLOT.right, y1: offsetY, y2: offsetY }, clipped);
    element("text", { x: PLOT.right - 6, y: offsetY + 16, "text-anchor": "end" }, picture,
      "offset of 1.64053334 from the exact integral, 6.7 \u00d7 10\u207b\u2079");

    for (const sweep of SWEEPS) {
      if (!latest[sweep.method]) {
        continue;
      }
      const rows = sweepRows(latest[sweep.method]).filter((row) => Number(row.error) > 0);
      const series = element("g", { class: "series", "data-series": sweep.key }, clipped);
      element("polyline", { stroke: sweep.colour,
        points: rows.map((row) => xOf(Number(row.n)) + "," + yOf(Number(row.error))).join(" ") }, series);
      for (const row of rows) {
        const point = marker(sweep.marker, xOf(Number(row.n)), yOf(Number(row.error)), sweep.colour, series,
          { class: "point", "data-n": row.n, "data-error": row.error });
        element("title", {}, point, sweep.label + ", n = " + row.n + ": error " + row.error);
      }
    }

    // The legend, in the empty upper right of the plot.
    const legend = element("g", { transform: "translate(" + (PLOT.right - 150) + " " + (PLOT.top + 24) + ")" }, picture);
    element("rect", { x: -8, y: -14, width: 150, height: 104, fill: "#fff", stroke: "#c9cfd8" }, legend);
    SWEEPS.forEach((sweep, i) => {
      marker(sweep.marker, 6, i * 18 - 4, sweep.colour, legend, {});
      element("text", { x: 20, y: i * 18 }, legend, sweep.label);
    });
    GUIDES.forEach((guide, i) => {
      const y = (SWEEPS.length + i) * 18 - 4;
      element("line", { class: "guide", "stroke-dasharray": guide.dashes, x1: 0, x2: 14, y1: y, y2: y }, legend);
      element("text", { x: 20, y: y + 4 }, legend, "slope " + guide.label);
    });
  }

  function start(loaded) {
    module = loaded;
    for (const method of [1, 2, 3, 4]) {
      if (run(method) === "") {
        return;
      }
    }
    drawConvergence();
    drawRomberg(latest[4]);
    show(1);
    performance.mark("first-result");
    status.textContent = "Ready: every method has run once. Choose one to run it again and see its file.";
    for (const button of buttons) {
      button.disabled = false;
      button.addEventListener("click", () => choose(Number(button.dataset.method)));
    }
    saveButton.addEventListener("click", save);
  }

  function load() {
    if (typeof WebAssembly !== "object") {
      fail("This browser cannot run WebAssembly, which the computation needs.");
      return;
    }
    const script = document.createElement("script");
    script.src = "integrate.js";
    script.onerror = () => fail("The computation could not be loaded: integrate.js did not arrive.");
    script.onload = () => {
      createIntegrateModule().then(start, (error) =>
        fail("The computation could not be loaded, so no method can run (" + (error && error.message ? error.message : error) + ")."));
    };
    document.body.appendChild(script);
  }

  load();
})();
