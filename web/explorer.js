// The rule explorer: one composite rule at any even n from 2 to 8192,
// typed in the box or moved to on the slider beside it. It draws f with the
// rule's rectangles, trapezoids or parabolas (geometry.js), gives its value
// and errors from the program's module (or the worker's, for a typed f),
// and lists its sum node by node.
"use strict";

(function () {
  const P = window.IntegratePage;
  const { byId, render, describe } = P;
  const form = byId("explorer");
  const nInput = byId("n");
  const slider = byId("n-slider");
  const nHelp = byId("n-help");
  const N_HINT = nHelp.textContent;
  const geometrySvg = byId("geometry");
  const valueOut = byId("rule-value");
  const errorOut = byId("rule-error");
  const referenceErrorOut = byId("rule-reference-error");
  const trueErrorOut = byId("rule-true-error");
  const estimateOut = byId("rule-estimate");
  const geometryNote = byId("geometry-note");
  const nodes = byId("nodes");
  const nodeTable = byId("node-table");
  const nodesNote = byId("nodes-note");
  const NODES_HINT = nodesNote.textContent;

  // f, for drawing only: every number shown comes from the module.
  const polynomial = (x) => 0.2 + 25 * x - 200 * x ** 2 + 675 * x ** 3 - 900 * x ** 4 + 400 * x ** 5;
  P.programCurve = () => ({ a: render.PROGRAM.a, b: render.PROGRAM.b, ys: Array.from({ length: P.geometry.CURVE_POINTS + 1 },
    (_, i) => polynomial((render.PROGRAM.b * i) / P.geometry.CURVE_POINTS)) });

  function clearValues() {
    for (const output of [valueOut, errorOut, referenceErrorOut, trueErrorOut, estimateOut]) {
      output.textContent = "\u2014";
    }
    valueOut.removeAttribute("data-value");
    valueOut.removeAttribute("data-n");
  }

  // An error with its sign, to four significant digits.
  const withSign = (value) => (value > 0 ? "+" : "") + value.toExponential(3).replace(/-/g, "\u2212");

  // The picture for rule at n (null: f alone), from f at the nodes (null
  // past the panels drawn one by one).
  function drawGeometry(rule, n, nodeValues) {
    const curve = P.view.curve;
    geometrySvg.innerHTML = P.geometry.geometrySvg({ a: curve.a, b: curve.b, ys: curve.ys, rule, n, nodes: nodeValues });
    geometrySvg.dataset.shown = n === null ? "" : rule + ":" + n;
  }

  // Past the panels drawn one by one: why, in numbers.
  function unionNote(rule, n, error) {
    const { geometry } = P;
    const curve = P.view.curve;
    const described = render.RULES[rule - 1];
    const scale = geometry.ticks(curve.ys);
    const unit = ((curve.b - curve.a) / geometry.WIDTH) * ((scale.high - scale.low) / 200);
    const width = Number((geometry.WIDTH / described.panels(n)).toPrecision(2));
    return "The " + described.panels(n) + " " + described.shapes + " would be " + width + " units wide, thinner than their " +
      "outline: drawn as the region they fill (one by one up to " + geometry.MAX_DRAWN_PANELS + " panels)." +
      (Number.isFinite(error) ? " Their error, " + withSign(error) + ", " + (Math.abs(error) < unit
        ? "is under a square unit here: too small to see."
        : "covers about " + Number((Math.abs(error) / unit).toPrecision(2)) + " square units here.") : "");
  }

  // The rule at n, from its "VALUE ERROR DOUBLE" or "!MESSAGE", with f at
  // the nodes for its shapes (null past the drawn panels) and the nodes it
  // took (trace text, "" past geometry.TRACED_MAX_N). A sample for another
  // rule or n than the one chosen now is not shown.
  P.showSample = function ({ rule, n, line, nodes: nodeValues, trace }) {
    if (rule !== P.chosenRule() || n !== describe.readN(nInput.value).n) {
      return;
    }
    const refused = line.startsWith("!");
    const described = render.RULES[rule - 1];
    drawGeometry(rule, refused ? null : n, refused ? null : nodeValues);
    geometrySvg.dataset.shown = rule + ":" + n; // shown, if only to say why not
    P.shown = { rule, n, line, trace: refused ? "" : trace };
    drawNodes();
    const [value, error, full] = line.split(" ");
    if (refused || line === "" || full === undefined) {
      clearValues();
      geometryNote.textContent = refused ? "The " + described.label + " rule cannot run here: " + line.slice(1) : "";
      if (!refused && line !== "") {
        P.fail("The " + described.label + " rule could not run at n = " + n + ".");
      }
      return;
    }
    const double = Number(full);
    const trueError = P.view.problem.exact - double;
    valueOut.textContent = value;
    valueOut.dataset.value = full;
    valueOut.dataset.n = String(n);
    // An error against an integral beyond the doubles would read "inf".
    errorOut.textContent = /^\d/.test(error) ? error : "\u2014";
    referenceErrorOut.textContent = withSign(render.PROGRAM.reference - double);
    trueErrorOut.textContent = Number.isFinite(trueError) ? withSign(trueError) : "\u2014";
    estimateOut.textContent = !Number.isFinite(trueError) ? "\u2014" : trueError > 0 ? "under-estimates"
      : trueError < 0 ? "over-estimates" : "is exact";
    geometryNote.textContent = nodeValues ? "" : unionNote(rule, n, trueError);
  };

  // f at every node a + i h, for the shapes drawn one by one; null past them.
  const drawnNodes = (rule, n, f) => render.RULES[rule - 1].panels(n) > P.geometry.MAX_DRAWN_PANELS ? null
    : Array.from({ length: n + 1 }, (_, i) => f(P.geometry.stepAt(P.view.curve.a, P.view.curve.b, i, n)));

  function showFormula(rule) {
    for (const formula of document.querySelectorAll(".rule-formula")) {
      formula.classList.toggle("chosen", Number(formula.dataset.rule) === rule);
    }
  }

  P.explore = function () {
    const rule = P.chosenRule();
    showFormula(rule);
    P.highlight(rule);
    const read = describe.readN(nInput.value);
    // Printed, the controls are not: this line says what they chose.
    byId("explorer-printed").textContent = "The " + render.RULES[rule - 1].label + " rule, " +
      (read.n === undefined ? read.short : "n = " + read.n + ".");
    if (read.n === undefined) {
      // Refused: the picture keeps f alone, and says why.
      nInput.setAttribute("aria-invalid", "true");
      nHelp.textContent = read.short;
      nHelp.classList.add("invalid");
      if (P.geometry !== null) {
        drawGeometry(rule, null, null);
      }
      geometryNote.textContent = read.why;
      P.shown = null;
      drawNodes();
      clearValues();
      return;
    }
    const n = read.n;
    nInput.removeAttribute("aria-invalid");
    nHelp.textContent = N_HINT;
    nHelp.classList.remove("invalid");
    placeSlider(n);
    if (P.geometry === null) {
      return; // drawn once it arrives
    }
    if (P.view.typed) {
      clearValues();
      if (P.view.stopped) {
        drawGeometry(rule, null, null);
        geometrySvg.dataset.shown = rule + ":" + n;
        P.shown = null;
        drawNodes();
        geometryNote.textContent = "Not computed: " + P.view.stopped + ".";
        return;
      }
      P.ask({ id: P.view.id, sample: { rule, n } });
      return;
    }
    const { module } = P;
    const line = module === null ? "" : module.ccall("rule_sample", "string", ["number", "number"], [rule, n]);
    const trace = module === null ? "" : module.ccall("rule_nodes", "string", ["number", "number"], [rule, n]);
    P.showSample({ rule, n, line, nodes: drawnNodes(rule, n, polynomial), trace });
  };

  // The node-by-node table of the rule shown, while it is open.
  function drawNodes() {
    if (!nodes.open || P.geometry === null) {
      return;
    }
    const { shown, geometry } = P;
    const listed = shown !== null && shown.trace !== "";
    nodeTable.innerHTML = listed ? geometry.nodeTable(shown.rule, P.view.curve.a, P.view.curve.b, shown.n,
      geometry.parseTrace(shown.trace)).html : "";
    nodeTable.closest(".table-scroll").hidden = !listed;
    byId("save-nodes").disabled = !listed;
    nodesNote.textContent = listed || shown === null ? NODES_HINT : "At n = " + shown.n + " the table would have " +
      render.RULES[shown.rule - 1].evaluations(shown.n) + " lines: it is listed for n up to " + geometry.TRACED_MAX_N + ".";
  }
  P.drawNodes = drawNodes;

  // ---- The slider ----------------------------------------------------------

  // The slider stands at the n typed, or at the stop nearest it, and says
  // the n shown.
  function placeSlider(n) {
    slider.value = String(describe.sliderPosition(n));
    slider.setAttribute("aria-valuetext", "n = " + n);
  }

  // Moved, it sets the box, and the explorer is drawn once a frame, however
  // fast the keys repeat.
  let frame = 0;
  slider.addEventListener("input", () => {
    nInput.value = String(describe.SLIDER_NS[Number(slider.value)]);
    slider.setAttribute("aria-valuetext", "n = " + nInput.value);
    if (frame === 0) {
      frame = requestAnimationFrame(() => {
        frame = 0;
        P.explore();
      });
    }
  });
  slider.max = String(describe.SLIDER_NS.length - 1);

  form.addEventListener("submit", (event) => event.preventDefault());
  form.addEventListener("input", (event) => {
    if (event.target !== slider) {
      P.explore();
    }
  });
  // A rule chosen, or n settled on (the box left, the slider let go or
  // stepped): an entry in the history; steps of n within a second of the
  // last one replace it, so that the back button does not walk through
  // every step of a held key.
  let lastN = -Infinity;
  form.addEventListener("change", (event) => {
    const isN = event.target.name !== "rule";
    const now = performance.now();
    P.link(isN && now - lastN < 1000 ? "replace" : "push");
    lastN = isN ? now : -Infinity;
  });
  nodes.addEventListener("toggle", drawNodes);
})();
