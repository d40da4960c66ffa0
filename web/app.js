// The browser edition of integrate. The page arrives complete, with what the
// program wrote when it was built; this script makes it live through the
// WebAssembly module built from the program's own C++ (integrate.js,
// integrate.wasm): a method chosen runs again and its file is shown, and the
// rule explorer runs one composite rule at any n the student picks and draws
// its rectangles, trapezoids or parabolas. Nothing is fetched but this
// page's own files.
"use strict";

(function () {
  const render = window.IntegrateRender;
  const FILE_NAME = (method) => "Result_" + method + ".txt";
  const MAX_N = 8192;
  const MAX_DRAWN_PANELS = 64; // beyond this the shapes are thinner than a line
  const SVG = "http://www.w3.org/2000/svg";

  const status = document.getElementById("status");
  const buttons = Array.from(document.querySelectorAll("#methods button"));
  const rombergSection = document.getElementById("romberg-section");
  const romberg = document.getElementById("romberg");
  const convergence = document.getElementById("convergence");
  const orders = document.getElementById("orders");
  const form = document.getElementById("explorer");
  const nInput = document.getElementById("n");
  const nHelp = document.getElementById("n-help");
  const geometry = document.getElementById("geometry");
  const formula = document.getElementById("rule-formula");
  const valueOut = document.getElementById("rule-value");
  const errorOut = document.getElementById("rule-error");
  const trueErrorOut = document.getElementById("rule-true-error");
  const geometryNote = document.getElementById("geometry-note");

  const files = {}; // method -> the text of its last result file
  let module = null;

  const fileSection = (method) => document.getElementById("file-" + method);
  const chosenRule = () => Number(form.elements.rule.value);
  const ruleKey = (rule) => render.RULES[rule - 1].key;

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
      files[method] = text;
    }
    return text;
  }

  function sample(rule, n) {
    return module.ccall("rule_sample", "string", ["number", "number"], [rule, n]);
  }

  // Shows the file of method, with the Romberg triangle beside its own file.
  function show(method) {
    for (const button of buttons) {
      button.setAttribute("aria-pressed", String(Number(button.dataset.method) === method));
    }
    for (const other of [1, 2, 3, 4]) {
      fileSection(other).classList.toggle("chosen", other === method);
    }
    rombergSection.classList.toggle("chosen", method === 4);
    fileSection(method).querySelector("pre").textContent = files[method];
  }

  function choose(method) {
    if (run(method) === "") {
      return;
    }
    show(method);
    if (method === 4) {
      romberg.innerHTML = render.rombergTable(files[4]);
    } else {
      drawConvergence();
    }
    status.textContent = FILE_NAME(method) + ", just written by the " + buttons[method - 1].textContent.replace(/^\d\. /, "") + ".";
  }

  function save(method) {
    const blob = new Blob([files[method]], { type: "text/plain" });
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = FILE_NAME(method);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  function drawConvergence() {
    const errors = render.sweepErrors(files, sample);
    const chosen = ruleKey(chosenRule());
    convergence.innerHTML = render.convergenceSvg(errors, chosen);
    const caption = orders.querySelector("caption").outerHTML;
    orders.innerHTML = caption + render.orderTable(errors, chosen);
  }

  // Marks the explorer's rule in the picture and the table of orders.
  function highlight(rule) {
    const key = ruleKey(rule);
    for (const series of convergence.querySelectorAll(".series")) {
      series.classList.toggle("chosen", series.dataset.series === key);
    }
    for (const cell of orders.querySelectorAll("thead th[data-series]")) {
      cell.classList.toggle("chosen", cell.dataset.series === key);
    }
  }

  // ---- The rule explorer ----------------------------------------------------

  // f, for drawing only: every number shown comes from the module.
  const f = (x) => 0.2 + 25 * x - 200 * x ** 2 + 675 * x ** 3 - 900 * x ** 4 + 400 * x ** 5;
  const AREA = { left: 34, right: 340, top: 12, bottom: 212 };
  const gx = (x) => AREA.left + (x / 0.8) * (AREA.right - AREA.left);
  const gy = (y) => AREA.bottom - (y / 4) * (AREA.bottom - AREA.top);
  const point = (x) => gx(x).toFixed(1) + "," + gy(f(x)).toFixed(1);

  const FORMULAS = {
    1: "M = 2h [f(x\u2081) + f(x\u2083) + \u2026 + f(x\u2099\u208b\u2081)]: n/2 rectangles of width 2h, each as high as f at its centre",
    2: "T = h/2 [f(x\u2080) + 2f(x\u2081) + 2f(x\u2082) + \u2026 + 2f(x\u2099\u208b\u2081) + f(x\u2099)]: n trapezoids under the chords",
    3: "S = h/3 [f(x\u2080) + 4f(x\u2081) + 2f(x\u2082) + \u2026 + 4f(x\u2099\u208b\u2081) + f(x\u2099)]: n/2 parabolas, each through three points",
  };

  function svg(name, attributes) {
    const node = document.createElementNS(SVG, name);
    for (const [key, value] of Object.entries(attributes)) {
      node.setAttribute(key, String(value));
    }
    return node;
  }

  function drawGeometry(rule, n) {
    const title = geometry.querySelector("title");
    geometry.replaceChildren(title);
    const shapes = svg("g", { class: "shapes" });
    geometry.appendChild(shapes);
    const h = 0.8 / n;
    const base = gy(0).toFixed(1);
    if (n <= MAX_DRAWN_PANELS) {
      if (rule === 1) {
        for (let i = 0; i < n / 2; i++) {
          const left = 2 * i * h;
          const top = gy(f(left + h));
          shapes.appendChild(svg("rect", { x: gx(left).toFixed(1), y: Math.min(top, gy(0)).toFixed(1),
            width: (gx(left + 2 * h) - gx(left)).toFixed(1), height: Math.abs(gy(0) - top).toFixed(1) }));
        }
      } else if (rule === 2) {
        for (let i = 0; i < n; i++) {
          const x0 = i * h;
          const x1 = (i + 1) * h;
          shapes.appendChild(svg("polygon", { points: [gx(x0).toFixed(1) + "," + base, point(x0), point(x1),
            gx(x1).toFixed(1) + "," + base].join(" ") }));
        }
      } else {
        // The parabola through three points, as a quadratic Bezier curve:
        // its control point is 2 P1 - (P0 + P2) / 2.
        for (let i = 0; i < n / 2; i++) {
          const x0 = 2 * i * h;
          const [p0, p1, p2] = [x0, x0 + h, x0 + 2 * h].map((x) => [gx(x), gy(f(x))]);
          const control = [2 * p1[0] - (p0[0] + p2[0]) / 2, 2 * p1[1] - (p0[1] + p2[1]) / 2];
          const d = "M" + p0[0].toFixed(1) + "," + base + " L" + p0.map((v) => v.toFixed(1)).join(",") +
            " Q" + control.map((v) => v.toFixed(1)).join(",") + " " + p2.map((v) => v.toFixed(1)).join(",") +
            " L" + p2[0].toFixed(1) + "," + base + " Z";
          shapes.appendChild(svg("path", { d }));
        }
      }
      geometryNote.textContent = "";
    } else {
      geometryNote.textContent = "At n = " + n + " the panels would be narrower than a line here, so the shapes are " +
        "drawn up to n = " + MAX_DRAWN_PANELS + ".";
    }
    const curve = [];
    for (let i = 0; i <= 160; i++) {
      curve.push(point((0.8 * i) / 160));
    }
    geometry.appendChild(svg("polyline", { class: "curve", points: curve.join(" ") }));
    geometry.appendChild(svg("line", { class: "axis", x1: AREA.left, x2: AREA.right, y1: base, y2: base }));
    for (const x of [0, 0.4, 0.8]) {
      const label = svg("text", { x: gx(x), y: AREA.bottom + 20, "text-anchor": "middle" });
      label.textContent = String(x);
      geometry.appendChild(label);
    }
    for (const y of [0, 2, 4]) {
      const label = svg("text", { x: AREA.left - 6, y: gy(y) + 5, "text-anchor": "end" });
      label.textContent = String(y);
      geometry.appendChild(label);
    }
  }

  // n as typed, when a sweep could use it: an even whole number from 2 to 8192.
  function usableN() {
    const text = nInput.value.trim();
    if (!/^\d+$/.test(text)) {
      return null;
    }
    const n = Number(text);
    return n >= 2 && n <= MAX_N && n % 2 === 0 ? n : null;
  }

  function clearValues() {
    for (const output of [valueOut, errorOut, trueErrorOut]) {
      output.textContent = "\u2014";
    }
    valueOut.removeAttribute("data-value");
  }

  function explore() {
    const rule = chosenRule();
    const n = usableN();
    formula.textContent = FORMULAS[rule] + ", with h = 0.8/n.";
    highlight(rule);
    if (n === null) {
      nInput.setAttribute("aria-invalid", "true");
      nHelp.textContent = "Not usable: n must be an even whole number from 2 to 8192.";
      nHelp.classList.add("invalid");
      clearValues();
      return;
    }
    nInput.removeAttribute("aria-invalid");
    nHelp.textContent = "An even whole number from 2 to 8192.";
    nHelp.classList.remove("invalid");
    drawGeometry(rule, n);
    if (module === null) {
      return;
    }
    const [value, error, full] = sample(rule, n).split(" ");
    if (full === undefined) {
      clearValues();
      fail("The " + render.RULES[rule - 1].label + " rule could not run at n = " + n + ".");
      return;
    }
    valueOut.textContent = value;
    valueOut.dataset.value = full;
    valueOut.dataset.n = String(n);
    errorOut.textContent = error;
    trueErrorOut.textContent = Math.abs(Number(full) - render.EXACT).toExponential(3);
  }

  // ---- Start-up -------------------------------------------------------------

  function start(loaded) {
    module = loaded;
    for (const method of [1, 2, 3, 4]) {
      if (run(method) === "") {
        return;
      }
    }
    show(1);
    explore();
    performance.mark("explorer-ready");
    status.textContent = "Ready: choose a method to run it again and see its file, or a rule and n below.";
    for (const button of buttons) {
      button.disabled = false;
      button.addEventListener("click", () => choose(Number(button.dataset.method)));
    }
    for (const button of document.querySelectorAll("button.save")) {
      button.disabled = false;
      button.addEventListener("click", () => save(Number(button.dataset.method)));
    }
  }

  form.addEventListener("submit", (event) => event.preventDefault());
  form.addEventListener("input", explore);
  explore();

  if (typeof WebAssembly !== "object") {
    fail("This browser cannot run WebAssembly, so the methods cannot run again here; the files above are as the program wrote them.");
  } else if (typeof createIntegrateModule !== "function") {
    fail("The computation could not be loaded: integrate.js did not arrive. The files above are as the program wrote them.");
  } else {
    createIntegrateModule().then(start, (error) =>
      fail("The computation could not be loaded, so no method can run again (" +
        (error && error.message ? error.message : error) + "). The files above are as the program wrote them."));
  }
})();
