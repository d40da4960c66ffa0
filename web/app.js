// The browser edition of integrate. The page arrives complete, with what the
// program wrote for its own integral when it was built; this script makes it
// live. For that integral it uses the WebAssembly module built from the
// program's C++ (integrate.js, integrate.wasm) here on the page's thread: a
// method chosen runs again and its file is shown, and the rule explorer runs
// one composite rule at any n the student picks and draws its rectangles,
// trapezoids or parabolas, and lists its sum node by node. For a function
// the student types, everything is computed by a second module in a worker
// (typed_worker.js), loaded only then, and drawn by the same builders
// (render.js, geometry.js). The link holds the function: ?f=...&a=...&b=...,
// one history entry per function chosen. Nothing is fetched but this page's
// own files.
"use strict";

(function () {
  const render = window.IntegrateRender;
  // The explorer's drawing and the figures' saving come after the page is
  // shown, with the program's module (loadLater).
  let geometry = null;
  let figures = null;
  const FILE_NAME = (method) => "Result_" + method + ".txt";
  const MAX_N = 8192;
  const byId = (id) => document.getElementById(id);

  const status = byId("status");
  const buttons = Array.from(document.querySelectorAll("#methods button"));
  const rombergSection = byId("romberg-section");
  const romberg = byId("romberg");
  const rombergStop = byId("romberg-stop");
  const convergence = byId("convergence");
  const guides = byId("guides-note");
  const orders = byId("orders");
  const splitPicture = byId("split");
  const splitSummary = byId("split-summary");
  const errorsTable = byId("errors");
  const form = byId("explorer");
  const nInput = byId("n");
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
  const problemForm = byId("problem");
  const fields = { f: byId("field-f"), a: byId("field-a"), b: byId("field-b") };
  const FIELD_NAMES = { f: "f(x)", a: "from", b: "to" };
  const presets = Array.from(document.querySelectorAll("#presets button"));
  const presetText = (button) => ({ f: button.dataset.f, a: button.dataset.a, b: button.dataset.b });
  const PROGRAM_TEXT = presetText(presets[0]);
  const sameText = (one, other) => one.f === other.f && one.a === other.a && one.b === other.b;

  const fileSection = (method) => byId("file-" + method);
  const chosenRule = () => Number(form.elements.rule.value);
  const chosenAxis = () => byId("axis").querySelector("input:checked").value;
  const ruleKey = (rule) => render.RULES[rule - 1].key;
  let chosenMethod = 1;

  // What the page shows: the program's integral, or a typed f's. The
  // program's errors and their split come with the page, as it was built.
  const built = render.unpackData(byId("page-data").textContent);
  const programView = { typed: false, problem: render.PROGRAM, errors: built.errors, split: built.split,
    files: Object.fromEntries([1, 2, 3, 4].map((m) => [m, fileSection(m).querySelector("pre").textContent])) };
  let view = programView;
  let module = null; // the program's module, once loaded
  // The explorer's rule and n shown, with what the rule took: { rule, n, line, trace }.
  let shown = null;

  // message: a text, or a list of texts whose every other one is a command.
  function say(message, failed) {
    status.replaceChildren(...[].concat(message).map((part, i) => {
      if (i % 2 === 0) {
        return part;
      }
      const code = document.createElement("code");
      code.textContent = part;
      return code;
    }));
    status.classList.toggle("failed", Boolean(failed));
  }
  const fail = (message) => say(message, true);

  // ---- The program's integral -----------------------------------------------

  // Runs the method in the module; returns its file's text, or "" when the
  // module could not write it.
  function run(method) {
    const text = module.ccall("method_result", "string", ["number"], [method]);
    if (text === "") {
      fail("Method " + method + " could not write " + FILE_NAME(method) + ".");
    } else {
      programView.files[method] = text;
    }
    return text;
  }

  const programSample = (rule, n) => module.ccall("rule_sample", "string", ["number", "number"], [rule, n]);

  // f, for drawing only: every number shown comes from the module.
  const polynomial = (x) => 0.2 + 25 * x - 200 * x ** 2 + 675 * x ** 3 - 900 * x ** 4 + 400 * x ** 5;
  const programCurve = () => ({ a: render.PROGRAM.a, b: render.PROGRAM.b, ys: Array.from({ length: geometry.CURVE_POINTS + 1 },
    (_, i) => polynomial((render.PROGRAM.b * i) / geometry.CURVE_POINTS)) });

  // ---- Files, the triangle and the pictures -----------------------------------

  // Shows the file of method, with the Romberg triangle beside its own file.
  // A method that could not run shows why, in its file's place.
  function show(method) {
    chosenMethod = method;
    for (const button of buttons) {
      button.setAttribute("aria-pressed", String(Number(button.dataset.method) === method));
    }
    for (const other of [1, 2, 3, 4]) {
      fileSection(other).classList.toggle("chosen", other === method);
    }
    rombergSection.classList.toggle("chosen", method === 4);
    const section = fileSection(method);
    const text = view.files[method];
    const refused = text.startsWith("!");
    section.querySelector("pre").textContent = refused ? "" : text;
    section.querySelector("pre").hidden = refused;
    section.querySelector("button.save").disabled = refused;
    let note = section.querySelector(".refusal");
    if (refused && note === null) {
      note = document.createElement("p");
      note.className = "refusal";
      section.appendChild(note);
    }
    if (note !== null) {
      note.hidden = !refused;
      note.textContent = refused ? FILE_NAME(method) + " was not written: " + text.slice(1) : "";
    }
  }

  // The convergence picture, its notes and tables, and the split, from the
  // view's errors; for a typed f whose split is still being computed, the
  // split picture is empty and says so.
  function drawPictures() {
    const chosen = ruleKey(chosenRule());
    const axis = chosenAxis();
    convergence.innerHTML = render.convergenceSvg(view.errors, chosen, view.problem, axis, view.split);
    guides.innerHTML = render.guidesNote(view.split);
    orders.innerHTML = render.orderTables(view.errors, chosen, view.problem, view.split);
    splitPicture.innerHTML = render.splitSvg(view.split, chosen, axis);
    splitSummary.innerHTML = view.split ? render.splitSummary(view.split)
      : "<li>Each error is being taken apart&hellip;</li>";
    errorsTable.innerHTML = render.errorTable(view.errors, view.problem, view.split);
  }

  function drawResults() {
    romberg.innerHTML = view.files[4].startsWith("!")
      ? render.tag("tbody", {}, render.tag("tr", {}, render.tag("td", { class: "refused" },
        render.escape("not computed: " + view.files[4].slice(1)))))
      : render.rombergTable(view.files[4]);
    drawPictures();
    show(chosenMethod);
    highlight(chosenRule());
  }

  // A method's button also chooses its rule in the explorer.
  function choose(method) {
    if (!view.typed && module !== null) {
      if (run(method) === "") {
        return;
      }
      if (method === 4) {
        romberg.innerHTML = render.rombergTable(programView.files[4]);
      } else {
        programView.errors = render.sweepErrors(programView.files, programSample);
        drawPictures();
      }
    }
    show(method);
    if (method <= 3 && chosenRule() !== method) {
      form.elements.rule.value = String(method);
      explore();
    }
    const name = buttons[method - 1].textContent.replace(/^\d\. /, "");
    if (view.files[method].startsWith("!")) {
      say("The " + name + " could not run: " + view.files[method].slice(1));
    } else {
      say(FILE_NAME(method) + (view.typed ? ", as the " + name + " wrote it for your function."
        : ", just written by the " + name + "."));
    }
  }

  // Marks the explorer's rule in the pictures and the tables of orders, its
  // series drawn on top.
  function highlight(rule) {
    const key = ruleKey(rule);
    for (const series of document.querySelectorAll("#convergence .series, #split .series")) {
      series.classList.toggle("chosen", series.dataset.series === key);
      if (series.dataset.series === key) {
        series.parentNode.appendChild(series);
      }
    }
    for (const table of orders.querySelectorAll("table[data-series]")) {
      table.classList.toggle("chosen", table.dataset.series === key);
    }
  }

  function enableMethods(enabled) {
    for (const button of buttons) {
      button.disabled = !enabled;
    }
    for (const button of document.querySelectorAll("button.save")) {
      button.disabled = !enabled || view.files[button.dataset.method].startsWith("!");
    }
  }

  // ---- The rule explorer ----------------------------------------------------

  // n as typed, when a sweep could use it: { n }, or { short, why } in words.
  function readN() {
    const text = nInput.value.trim();
    const even = "n must be even: Simpson's rule fits a parabola to each pair of sub-intervals, and the " +
      "program's mid-point rule a rectangle of width 2h to each pair.";
    if (text === "") {
      return { short: "Not usable: no n is given.", why: "Give an even whole number from 2 to 8192." };
    }
    if (!/^\d+$/.test(text)) {
      return { short: "Not usable: " + text + " is not written as a whole number.",
        why: "n counts sub-intervals: an even whole number from 2 to 8192, in digits alone." };
    }
    const n = Number(text);
    if (n < 2 || n > MAX_N) {
      return { short: "Not usable: n = " + text + " is outside 2 to 8192.",
        why: "The explorer offers every even n from 2 to 8192, the range of the program's sweeps." };
    }
    if (n % 2 !== 0) {
      return { short: "Not usable: n = " + text + " is odd.", why: even };
    }
    return { n };
  }

  function clearValues() {
    for (const output of [valueOut, errorOut, referenceErrorOut, trueErrorOut, estimateOut]) {
      output.textContent = "\u2014";
    }
    valueOut.removeAttribute("data-value");
    valueOut.removeAttribute("data-n");
  }

  // An error with its sign, to four significant digits.
  const withSign = (value) => (value > 0 ? "+" : "") + value.toExponential(3).replace(/-/g, "\u2212");

  // The picture and the note for rule at n (null: nothing to show), from
  // f at the nodes (null past the panels drawn one by one).
  function drawGeometry(rule, n, nodeValues) {
    if (geometry === null) {
      return;
    }
    geometrySvg.innerHTML = geometry.geometrySvg({ a: view.curve.a, b: view.curve.b, ys: view.curve.ys, rule, n,
      nodes: nodeValues });
    geometrySvg.dataset.shown = n === null ? "" : rule + ":" + n;
  }

  // Past the panels drawn one by one: why, in numbers.
  function unionNote(rule, n, error) {
    const described = render.RULES[rule - 1];
    const scale = geometry.ticks(view.curve.ys);
    const unit = ((view.curve.b - view.curve.a) / geometry.WIDTH) * ((scale.high - scale.low) / 200);
    const width = Number((geometry.WIDTH / described.panels(n)).toPrecision(2));
    return "The " + described.panels(n) + " " + described.shapes + " would be " + width + " units wide, thinner than their " +
      "outline: drawn as the region they fill (one by one up to " + geometry.MAX_DRAWN_PANELS + " panels)." +
      (Number.isFinite(error) ? " Their error, " + withSign(error) + ", " + (Math.abs(error) < unit
        ? "is under a square unit here: too small to see."
        : "covers about " + Number((Math.abs(error) / unit).toPrecision(2)) + " square units here.") : "");
  }

  // The rule at n, from its "VALUE ERROR DOUBLE" or "!MESSAGE", with f at
  // the nodes for its shapes (null past the drawn panels) and the nodes it
  // took (trace text, "" past geometry.TRACED_MAX_N).
  function showSample(rule, n, line, nodeValues, trace) {
    const refused = line.startsWith("!");
    const described = render.RULES[rule - 1];
    drawGeometry(rule, refused ? null : n, refused ? null : nodeValues);
    geometrySvg.dataset.shown = rule + ":" + n; // shown, if only to say why not
    shown = { rule, n, line, trace: refused ? "" : trace };
    drawNodes();
    const [value, error, full] = line.split(" ");
    if (refused || line === "" || full === undefined) {
      clearValues();
      geometryNote.textContent = refused ? "The " + described.label + " rule cannot run here: " + line.slice(1) : "";
      if (!refused && line !== "") {
        fail("The " + described.label + " rule could not run at n = " + n + ".");
      }
      return;
    }
    const double = Number(full);
    const trueError = view.problem.exact - double;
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
  }

  // f at every node a + i h, for the shapes drawn one by one; null past them.
  const drawnNodes = (rule, n, f) => render.RULES[rule - 1].panels(n) > geometry.MAX_DRAWN_PANELS ? null
    : Array.from({ length: n + 1 }, (_, i) => f(geometry.stepAt(view.curve.a, view.curve.b, i, n)));

  function showFormula(rule) {
    for (const formula of document.querySelectorAll(".rule-formula")) {
      formula.classList.toggle("chosen", Number(formula.dataset.rule) === rule);
    }
  }

  function explore() {
    const rule = chosenRule();
    showFormula(rule);
    highlight(rule);
    const read = readN();
    if (read.n === undefined) {
      // Refused: the picture keeps f alone, and says why.
      nInput.setAttribute("aria-invalid", "true");
      nHelp.textContent = read.short;
      nHelp.classList.add("invalid");
      drawGeometry(rule, null, null);
      geometryNote.textContent = read.why;
      shown = null;
      drawNodes();
      clearValues();
      return;
    }
    const n = read.n;
    nInput.removeAttribute("aria-invalid");
    nHelp.textContent = N_HINT;
    nHelp.classList.remove("invalid");
    if (geometry === null) {
      return; // drawn once it arrives
    }
    if (view.typed) {
      clearValues();
      if (view.stopped) {
        drawGeometry(rule, null, null);
        geometrySvg.dataset.shown = rule + ":" + n;
        shown = null;
        drawNodes();
        geometryNote.textContent = "Not computed: " + view.stopped + ".";
        return;
      }
      ask({ id: view.id, sample: { rule, n } });
      return;
    }
    const line = module === null ? "" : programSample(rule, n);
    const trace = module === null ? "" : module.ccall("rule_nodes", "string", ["number", "number"], [rule, n]);
    showSample(rule, n, line, drawnNodes(rule, n, polynomial), trace);
  }

  // The node-by-node table of the rule shown, while it is open.
  function drawNodes() {
    if (!nodes.open || geometry === null) {
      return;
    }
    const listed = shown !== null && shown.trace !== "";
    nodeTable.innerHTML = listed ? geometry.nodeTable(shown.rule, view.curve.a, view.curve.b, shown.n,
      geometry.parseTrace(shown.trace)).html : "";
    nodeTable.closest(".table-scroll").hidden = !listed;
    byId("save-nodes").disabled = !listed;
    nodesNote.textContent = listed || shown === null ? NODES_HINT : "At n = " + shown.n + " the table would have " +
      render.RULES[shown.rule - 1].evaluations(shown.n) + " lines: it is listed for n up to " + geometry.TRACED_MAX_N + ".";
  }

  // ---- A typed f, in the worker -----------------------------------------------

  let worker = null;
  let nextId = 1;
  let pending = null; // a function asked for and not yet read: { id, text, how, restarted }
  // Each computation for a typed f stops at this bound: its reading, the
  // module loaded; from f read to its errors taken apart; or one explorer's
  // sample. The worker is ended, and the page says what was not computed.
  // A test may set a shorter bound before the page's scripts run.
  const BOUND_SECONDS = Number(window.IntegrateTimeBound) > 0 ? Number(window.IntegrateTimeBound) : 30;
  let outstanding = 0; // messages the worker has yet to answer
  let deadline = null; // the timer of the bound, while any is outstanding
  let asked = 0; // when the function shown was asked for

  // From a file, browsers neither start a worker nor fetch a module.
  const FROM_FILE = location.protocol === "file:";
  const SERVE = ["Opened from a file, this page cannot run the program's code: browsers let no page start a " +
    "worker or fetch its WebAssembly from file://. The files below are as the program wrote them. To run the " +
    "methods, the explorer and your own functions, serve the folder that holds this page: run ",
  "python3 -m http.server 8000", " in it (or, in the source tree after a build, ",
  "python3 -m http.server -d build/web/web/site 8000", "), then open ", "http://localhost:8000/", "."];

  function ask(message) {
    if (worker === null) {
      worker = new Worker("typed_worker.js");
      worker.onmessage = (event) => receive(event.data);
      worker.onerror = (event) => {
        event.preventDefault();
        stopWorker();
        fail("The computation for your function could not be loaded" + (event.message ? " (" + event.message + ")" : "") + ".");
      };
    }
    if (message.problem) {
      clearTimeout(deadline); // a new function has a bound of its own
      deadline = null;
    }
    if (deadline === null) {
      deadline = setTimeout(stopAtBound, BOUND_SECONDS * 1000);
    }
    outstanding++;
    worker.postMessage(message);
  }

  // Ends the worker and whatever it was computing.
  function stopWorker() {
    if (worker !== null) {
      worker.terminate();
      worker = null;
    }
    outstanding = 0;
    clearTimeout(deadline);
    deadline = null;
  }

  // A message that ends what was asked: a problem's refusal or its errors
  // taken apart, or a sample.
  function answered() {
    outstanding = Math.max(0, outstanding - 1);
    if (outstanding === 0) {
      clearTimeout(deadline);
      deadline = null;
    }
  }

  // The bound is reached: the worker is ended, and each part not yet
  // computed says so.
  function stopAtBound() {
    deadline = null;
    stopWorker();
    performance.mark("typed-stopped");
    const bound = "the bound of " + BOUND_SECONDS + " s on one computation";
    if (pending !== null) {
      const { how } = pending;
      pending = null;
      if (how === "none") {
        history.replaceState(null, "", location.pathname);
        showProgram("none");
      } else if (view.typed) {
        ask({ id: view.id, problem: view.text }); // for the explorer of the function shown
      }
      fail("Stopped at " + bound + ": f(x), from and to were not even read. " +
        (how === "none" ? "The program's integral is shown." : "The function shown is still the one before."));
      return;
    }
    if (!view.typed) {
      return;
    }
    const why = "the computation stopped at " + bound;
    const missed = [];
    view.stopped = why;
    if (view.problem === null) {
      showReference("!" + why + ".");
      missed.push("the integral");
    }
    if (view.files === null) {
      const files = Object.fromEntries([1, 2, 3, 4].map((m) => [m, "!The c" + why.slice(5) + "."]));
      showResults({ files, stop: "", errors: render.sweepErrors(files, null) });
      missed.push("the four methods");
    }
    if (view.split === null) {
      showSplit(render.parseSplit("!" + why, 0));
      missed.push("each error taken apart");
    }
    explore();
    missed.push("the explorer's rules");
    fail("Stopped at " + bound + ": " + missed.slice(0, -1).join(", ") + (missed.length > 1 ? " and " : "") +
      missed[missed.length - 1] + " were not computed for f(x) = " + view.text.f + ".");
  }

  // Reads f, a and b in the worker; the page changes when they are read.
  // how: "push" a history entry, or "none" (a link or the back button).
  function request(text, how) {
    for (const name of Object.keys(fields)) {
      fields[name].value = text[name];
    }
    markField(null);
    if (sameText(text, PROGRAM_TEXT)) {
      // A computation for a typed f is not left running.
      if (outstanding > 0) {
        stopWorker();
      }
      pending = null;
      showProgram(how);
      return;
    }
    if (FROM_FILE) {
      fail(SERVE);
      return;
    }
    if (view.typed && pending === null && sameText(text, view.text) && !view.stopped) {
      return; // shown already; one stopped at its bound may be asked again
    }
    // A worker still busy with another function is not waited for.
    const restarted = outstanding > 0;
    if (restarted) {
      stopWorker();
    }
    pending = { id: nextId++, text, how, restarted };
    performance.mark("typed-asked");
    asked = performance.now();
    say("Reading f(x), from and to\u2026");
    ask({ id: pending.id, problem: text });
  }

  // The message beside the field it is about; null clears every field.
  function markField(field, message) {
    for (const [name, input] of Object.entries(fields)) {
      const help = byId(name + "-message");
      const marked = name === field;
      if (help.dataset.hint === undefined) {
        help.dataset.hint = help.textContent;
      }
      help.textContent = marked ? message : help.dataset.hint;
      help.classList.toggle("invalid", marked);
      if (marked) {
        input.setAttribute("aria-invalid", "true");
      } else {
        input.removeAttribute("aria-invalid");
      }
    }
  }

  function receive(message) {
    if (message.failed !== undefined) {
      stopWorker();
      fail("The computation for your function could not be loaded (" + message.failed + ").");
      return;
    }
    if (message.refused || message.split || message.sample || message.skipped) {
      answered();
    }
    if (pending !== null && message.id === pending.id) {
      if (message.refused) {
        refuse(message.refused);
      } else if (message.curve) {
        accept(message.curve);
      }
      return;
    }
    if (!view.typed || message.id !== view.id) {
      return; // about a function no longer shown
    }
    if (message.reference !== undefined) {
      showReference(message.reference, message.roundedEnds);
    } else if (message.results) {
      showResults(message.results);
    } else if (message.split) {
      showSplit(message.split);
    } else if (message.sample) {
      const { rule, n, line, nodes: nodeValues, trace } = message.sample;
      if (rule === chosenRule() && n === readN().n) {
        showSample(rule, n, line, nodeValues, trace);
      }
    }
  }

  function refuse({ field, message }) {
    const { how, restarted } = pending;
    pending = null;
    performance.mark("typed-refused");
    markField(field, message);
    if (how === "none") {
      // A link that cannot be read: its error, then the program's integral.
      history.replaceState(null, "", location.pathname);
      showProgram("none");
      fail("The link's " + FIELD_NAMES[field] + " could not be read: " + message + " The program's integral is shown.");
    } else {
      fail("Not computed: " + FIELD_NAMES[field] + " could not be read; see the message beside it.");
      fields[field].focus();
      // The function shown, if its worker was stopped for this one, starts again.
      if (view.typed && restarted) {
        ask({ id: view.id, problem: view.text });
      }
    }
  }

  function queryOf(text) {
    return "?" + ["f", "a", "b"].map((name) => name + "=" + encodeURIComponent(text[name])).join("&");
  }

  function accept(curve) {
    const { id, text, how } = pending;
    pending = null;
    // The bound counts from here, where f is read, not from the loading of
    // the module.
    clearTimeout(deadline);
    deadline = setTimeout(stopAtBound, BOUND_SECONDS * 1000);
    if (how === "push" && location.search !== queryOf(text)) {
      history.pushState(null, "", queryOf(text));
    }
    view = { typed: true, id, text, curve, problem: null, files: null, errors: null, split: null, stopped: null };
    geometrySvg.dataset.shown = ""; // until its own rule and n come
    performance.mark("typed-curve");
    showKind(true);
    computing(true);
    byId("typed-f").textContent = text.f;
    byId("typed-a").textContent = text.a;
    byId("typed-b").textContent = text.b;
    byId("typed-integral").textContent = "= \u2026";
    byId("typed-note").textContent = "Computing the integral, up to 40 digits.";
    enableMethods(false);
    explore();
    say("Computing the integral of f(x) = " + text.f + " from " + text.a + " to " + text.b +
      ", up to 40 digits; the methods follow\u2026");
  }

  // The integral's digits, with the zeros that end them when they are
  // trusted too: 2 to 40 digits is 2.000...0.
  function allDigits(digits, trusted) {
    const [mantissa, exponent] = digits.split("e");
    const shown = mantissa.replace(/^[-+]?[0.]*/, "").replace(".", "").length;
    const zeros = shown > 0 && shown < trusted ? (mantissa.includes(".") ? "" : ".") + "0".repeat(trusted - shown) : "";
    return mantissa + zeros + (exponent === undefined ? "" : "e" + exponent);
  }

  // The integral over the interval as typed: its proven digits, or an
  // estimate marked as one; and which doubles the rules took for the ends,
  // where they differ from what was typed.
  function showReference(line, roundedEnds) {
    performance.mark("typed-reference");
    if (line.startsWith("!")) {
      byId("typed-integral").textContent = "";
      byId("typed-note").textContent = "The integral could not be computed: " + line.slice(1);
      return;
    }
    const [digits, trusted, double, kind, radius] = line.split(" ");
    const count = Number(trusted);
    const proven = kind === "proven";
    // Below one unit of the last digit shown, an error against the
    // integral means nothing.
    const unit = render.trustedUnit(line);
    view.problem = render.typedProblem(view.curve.a, view.curve.b, Number(double));
    byId("typed-integral").textContent = "= " + allDigits(digits, count) + (proven ? "" : " (estimated, not proven)");
    const digitsSaid = count + (count === 1 ? " significant digit" : " significant digits");
    const how = count === 0
      ? (proven ? "Proven by ball arithmetic to be 0 within " + radius + ": its size is at most that. "
        : "Estimated, not proven, to be 0 within " + radius + ". ")
      : proven
        ? "Proven to " + digitsSaid + ", correctly rounded: ball arithmetic (FLINT's Arb) gives an interval that " +
          "surely holds the integral, and every number in it rounds to these digits. "
        : "Estimated, not proven, to " + digitsSaid + ": no interval small enough to prove a digit could be had " +
          "(f is unbounded or undefined at a point), and two methods in 50-digit arithmetic agree on these digits. " +
          "Errors below about " + unit.toExponential(0) + " against it mean nothing. ";
    const ends = roundedEnds
      ? "The rules take the doubles nearest the ends, " + roundedEnds.replace(" ", " and ") +
        "; the difference counts as rounding error. "
      : "";
    byId("typed-note").textContent = "The integral over the interval as typed. " + how + ends +
      (Number.isFinite(Number(double)) ? "The files and the true errors measure against it rounded to double, " + double + "."
        : "It is beyond the range of doubles, which the methods compute in.");
    say("The integral is known; running the four methods\u2026");
  }

  function showResults({ files, stop, errors }) {
    view.files = files;
    view.errors = errors;
    computing(false);
    if (view.problem === null) {
      view.problem = render.typedProblem(view.curve.a, view.curve.b, NaN);
    }
    rombergStop.textContent = stop === "" ? "" : render.rombergStopNote(stop, view.problem, curveScale(view.curve));
    drawResults();
    enableMethods(true);
    performance.mark("typed-ready");
    const refused = [1, 2, 3, 4].filter((m) => files[m].startsWith("!")).map((m) => buttons[m - 1].textContent);
    say(refused.length === 0 ? "Ready: the four methods ran on f(x) = " + view.text.f + "; its errors are being taken apart\u2026"
      : refused.length === 4 ? "No method could run on f(x) = " + view.text.f + ": each says why in place of its file."
        : "The methods ran on f(x) = " + view.text.f + ", but " + refused.join(", ") +
          (refused.length > 1 ? " could not: each says why" : " could not: it says why") + " in place of its file.");
  }

  // (b - a) times the largest |f| drawn: the size an integral of f would
  // have if nothing cancelled.
  function curveScale(curve) {
    const largest = Math.max(0, ...curve.ys.filter(Number.isFinite).map(Math.abs));
    return (curve.b - curve.a) * largest;
  }

  function showSplit(split) {
    view.split = split;
    drawPictures();
    highlight(chosenRule());
    performance.mark("typed-split");
    if (!status.classList.contains("failed") && /being taken apart/.test(status.textContent)) {
      say("Ready: the four methods ran on f(x) = " + view.text.f + ", its errors taken apart below, in " +
        ((performance.now() - asked) / 1000).toFixed(1) + " s of the " + BOUND_SECONDS + " s bound.");
    }
  }

  // The program's integral: the page as built.
  function showProgram(how) {
    if (how === "push" && location.search !== "") {
      history.pushState(null, "", location.pathname);
    }
    if (view !== programView) {
      view = programView;
      showKind(false);
      computing(false);
      drawResults();
    }
    enableMethods(module !== null);
    explore();
    if (module !== null) {
      say("The program's integral. Choose a method to run it again and see its file, or a rule and n below.");
    }
  }

  // While a typed f's results are computed, the ones shown are not its own.
  function computing(busy) {
    for (const element of document.querySelectorAll("[aria-labelledby=files-title], [aria-labelledby=convergence-title], " +
      "[aria-labelledby=split-title]")) {
      element.classList.toggle("computing", busy);
      element.setAttribute("aria-busy", String(busy));
    }
  }

  function showKind(typed) {
    for (const element of document.querySelectorAll("[data-show]")) {
      element.hidden = (element.dataset.show === "typed") !== typed;
    }
  }

  // The function a link gives, or null for none; throws when it cannot be read.
  function linked() {
    const text = {};
    for (const part of location.search.slice(1).split("&")) {
      const [name, value] = part.split(/=(.*)/s);
      if (Object.hasOwn(fields, name)) {
        // "+" stays a plus, as typed in a hand-made link; spaces come as %20.
        text[name] = decodeURIComponent(value || "");
      }
    }
    const missing = Object.keys(fields).filter((name) => !(name in text));
    if (missing.length === 3) {
      return null;
    }
    if (missing.length > 0) {
      throw new Error("it gives no " + missing.join(" or ") + ": a link to a function gives f, a and b");
    }
    return text;
  }

  function follow(how) {
    let text;
    try {
      text = linked();
    } catch (error) {
      history.replaceState(null, "", location.pathname);
      request(PROGRAM_TEXT, "none");
      fail("The link could not be read: " + (error instanceof URIError ? "it is not URL-encoded" : error.message) +
        ". The program's integral is shown.");
      return;
    }
    request(text === null ? PROGRAM_TEXT : text, how);
  }

  // ---- Figures to take away -------------------------------------------------

  const baseName = () => (view.typed ? "integrate-typed-f" : "integrate");

  function saveFigure(which, format) {
    if (figures === null) {
      fail("The code that saves pictures has not arrived; reload the page to try again.");
      return;
    }
    const svg = byId(which);
    const name = baseName() + "-" + (which === "geometry" && shown !== null
      ? render.RULES[shown.rule - 1].key + "-n" + shown.n : which);
    if (format === "svg") {
      figures.saveSvg(svg, name);
      say(name + ".svg saved.");
      return;
    }
    figures.savePng(svg, name).then((saved) => (saved ? say(name + ".png saved.")
      : fail("This browser could not draw the picture as PNG; save it as SVG instead.")));
  }

  // Printed, the tables are open and whole.
  let closedForPrint = [];
  window.addEventListener("beforeprint", () => {
    closedForPrint = Array.from(document.querySelectorAll("details:not([open])"));
    closedForPrint.forEach((details) => { details.open = true; });
  });
  window.addEventListener("afterprint", () => {
    closedForPrint.forEach((details) => { details.open = false; });
    closedForPrint = [];
  });

  // ---- Start-up -------------------------------------------------------------

  // The program's methods run again when its page is shown, not under a
  // typed f.
  function start(loaded) {
    module = loaded;
    if (view.typed || pending !== null) {
      return;
    }
    for (const method of [1, 2, 3, 4]) {
      if (run(method) === "") {
        return;
      }
    }
    show(chosenMethod);
    enableMethods(true);
    explore();
    performance.mark("explorer-ready");
    // What the page said of a link that could not be read stays.
    if (!status.classList.contains("failed")) {
      say("Ready: choose a method to run it again, a rule and n below, or your own f(x) above.");
    }
  }

  for (const button of buttons) {
    button.addEventListener("click", () => choose(Number(button.dataset.method)));
  }
  // Saves text as a file, once the saving code is there.
  function saveText(text, name, type) {
    if (figures === null) {
      fail("The code that saves files has not arrived; reload the page to try again.");
      return false;
    }
    figures.saveText(text, name, type);
    return true;
  }
  for (const button of document.querySelectorAll("button.save")) {
    button.addEventListener("click", () => {
      const method = Number(button.dataset.method);
      saveText(view.files[method], FILE_NAME(method), "text/plain");
    });
  }
  for (const button of document.querySelectorAll("button[data-save]")) {
    button.addEventListener("click", () => saveFigure(button.dataset.save, button.dataset.format));
  }
  byId("save-csv").addEventListener("click", () => {
    if (view.errors && saveText(render.sweepsCsv(view.errors, view.problem, view.split), baseName() + "-sweeps.csv", "text/csv")) {
      say(baseName() + "-sweeps.csv saved" + (view.split ? "." : "; its errors are not yet taken apart."));
    }
  });
  byId("save-nodes").addEventListener("click", () => {
    if (shown !== null && shown.trace !== "") {
      const name = baseName() + "-" + render.RULES[shown.rule - 1].key + "-n" + shown.n + "-nodes.csv";
      if (saveText(geometry.nodeCsv(shown.rule, view.curve.a, view.curve.b, shown.n, geometry.parseTrace(shown.trace)),
        name, "text/csv")) {
        say(name + " saved.");
      }
    }
  });
  nodes.addEventListener("toggle", drawNodes);
  byId("axis").addEventListener("change", () => {
    if (view.errors) {
      drawPictures();
      highlight(chosenRule());
    }
  });
  form.addEventListener("submit", (event) => event.preventDefault());
  form.addEventListener("input", explore);
  problemForm.addEventListener("submit", (event) => {
    event.preventDefault();
    request({ f: fields.f.value.trim(), a: fields.a.value.trim(), b: fields.b.value.trim() }, "push");
  });
  for (const button of presets) {
    button.addEventListener("click", () => request(presetText(button), "push"));
  }
  window.addEventListener("popstate", () => follow("none"));
  for (const name of Object.keys(fields)) {
    fields[name].value = PROGRAM_TEXT[name];
  }
  explore();

  if (FROM_FILE) {
    fail(SERVE);
    return;
  }
  follow("none");

  // A script of the page's, run in the order asked for.
  function loadScript(src, loaded, lost) {
    const script = document.createElement("script");
    script.src = src;
    script.async = false;
    script.onload = loaded;
    script.onerror = lost;
    document.head.appendChild(script);
  }

  // The explorer's drawing, the figures' saving and the program's module
  // come after the page is shown: the first view is the page as built, and
  // needs none of them.
  function loadLater() {
    loadScript("geometry.js", () => {
      geometry = window.IntegrateGeometry;
      programView.curve = programCurve();
      explore();
    }, () => fail("The explorer's code, geometry.js, did not arrive, so it cannot draw; the files below are as the program wrote them."));
    loadScript("figures.js", () => {
      figures = window.IntegrateFigures;
    }, () => fail("The code that saves files and pictures, figures.js, did not arrive."));
    const unloaded = (why) => fail("The computation could not be loaded, so no method can run again (" + why +
      "). The files below are as the program wrote them.");
    if (typeof WebAssembly !== "object") {
      fail("This browser cannot run WebAssembly, so the methods cannot run again here; the files below are as the program wrote them.");
      return;
    }
    loadScript("integrate.js",
      () => createIntegrateModule().then(start, (error) => unloaded(error && error.message ? error.message : error)),
      () => unloaded("integrate.js did not arrive"));
  }
  if (document.readyState === "complete") {
    loadLater();
  } else {
    window.addEventListener("load", loadLater);
  }
})();
