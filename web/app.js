// The browser edition of integrate. The page arrives complete, with what the
// program wrote for its own integral when it was built; this script makes it
// live. For that integral it uses the WebAssembly module built from the
// program's C++ (integrate.js, integrate.wasm) here on the page's thread: a
// method chosen runs again and its file is shown, and the rule explorer runs
// one composite rule at any n the student picks and draws its rectangles,
// trapezoids or parabolas. For a function the student types, everything is
// computed by a second module in a worker (typed_worker.js), loaded only
// then, and drawn by the same builders (render.js). The link holds the
// function: ?f=...&a=...&b=..., one history entry per function chosen.
// Nothing is fetched but this page's own files.
"use strict";

(function () {
  const render = window.IntegrateRender;
  const FILE_NAME = (method) => "Result_" + method + ".txt";
  const MAX_N = 8192;
  const byId = (id) => document.getElementById(id);

  const status = byId("status");
  const buttons = Array.from(document.querySelectorAll("#methods button"));
  const rombergSection = byId("romberg-section");
  const romberg = byId("romberg");
  const rombergStop = byId("romberg-stop");
  const convergence = byId("convergence");
  const orders = byId("orders");
  const errorsTable = byId("errors");
  const form = byId("explorer");
  const nInput = byId("n");
  const nHelp = byId("n-help");
  const geometry = byId("geometry");
  const formula = byId("rule-formula");
  const valueOut = byId("rule-value");
  const errorOut = byId("rule-error");
  const trueErrorOut = byId("rule-true-error");
  const geometryNote = byId("geometry-note");
  const problemForm = byId("problem");
  const fields = { f: byId("field-f"), a: byId("field-a"), b: byId("field-b") };
  const FIELD_NAMES = { f: "f(x)", a: "from", b: "to" };
  const presets = Array.from(document.querySelectorAll("#presets button"));
  const presetText = (button) => ({ f: button.dataset.f, a: button.dataset.a, b: button.dataset.b });
  const PROGRAM_TEXT = presetText(presets[0]);
  const sameText = (one, other) => one.f === other.f && one.a === other.a && one.b === other.b;

  const fileSection = (method) => byId("file-" + method);
  const chosenRule = () => Number(form.elements.rule.value);
  const ruleKey = (rule) => render.RULES[rule - 1].key;
  let chosenMethod = 1;

  // What the page shows: the program's integral, or a typed f's. The
  // program's picture and tables are the page as built, kept when a typed f
  // first replaces them, to come back to.
  const programView = { typed: false, problem: render.PROGRAM,
    files: Object.fromEntries([1, 2, 3, 4].map((m) => [m, fileSection(m).querySelector("pre").textContent])) };
  let built = null;
  function keepBuilt() {
    built = built || { romberg: romberg.innerHTML, convergence: convergence.innerHTML, orders: orders.innerHTML,
      errors: errorsTable.innerHTML };
  }
  let view = programView;
  let module = null; // the program's module, once loaded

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
  programView.curve = { a: render.PROGRAM.a, b: render.PROGRAM.b,
    ys: Array.from({ length: render.CURVE_POINTS + 1 }, (_, i) => polynomial((render.PROGRAM.b * i) / render.CURVE_POINTS)) };

  // ---- Files, the triangle and the picture ----------------------------------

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

  function drawResults() {
    const chosen = ruleKey(chosenRule());
    if (view.typed) {
      const files = view.files;
      romberg.innerHTML = files[4].startsWith("!") ? "" : render.rombergTable(files[4]);
      convergence.innerHTML = render.convergenceSvg(view.errors, chosen, view.problem);
      orders.innerHTML = orders.querySelector("caption").outerHTML + render.orderTable(view.errors, chosen, view.problem);
      errorsTable.innerHTML = render.errorTable(view.errors, view.problem);
    } else if (built !== null) {
      romberg.innerHTML = built.romberg;
      convergence.innerHTML = built.convergence;
      orders.innerHTML = built.orders;
      errorsTable.innerHTML = built.errors;
    }
    show(chosenMethod);
    highlight(chosenRule());
  }

  function choose(method) {
    if (!view.typed && module !== null) {
      if (run(method) === "") {
        return;
      }
      if (method === 4) {
        romberg.innerHTML = render.rombergTable(programView.files[4]);
      } else {
        const errors = render.sweepErrors(programView.files, programSample);
        convergence.innerHTML = render.convergenceSvg(errors, ruleKey(chosenRule()), render.PROGRAM);
        orders.innerHTML = orders.querySelector("caption").outerHTML +
          render.orderTable(errors, ruleKey(chosenRule()), render.PROGRAM);
      }
    }
    show(method);
    const name = buttons[method - 1].textContent.replace(/^\d\. /, "");
    if (view.files[method].startsWith("!")) {
      say("The " + name + " could not run: " + view.files[method].slice(1));
    } else {
      say(FILE_NAME(method) + (view.typed ? ", as the " + name + " wrote it for your function."
        : ", just written by the " + name + "."));
    }
  }

  function save(method) {
    const blob = new Blob([view.files[method]], { type: "text/plain" });
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = FILE_NAME(method);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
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

  function enableMethods(enabled) {
    for (const button of buttons) {
      button.disabled = !enabled;
    }
    for (const button of document.querySelectorAll("button.save")) {
      button.disabled = !enabled || view.files[button.dataset.method].startsWith("!");
    }
  }

  // ---- The rule explorer ----------------------------------------------------

  const FORMULAS = {
    1: "M = 2h [f(x\u2081) + f(x\u2083) + \u2026 + f(x\u2099\u208b\u2081)]: n/2 rectangles of width 2h, each as high as f at its centre",
    2: "T = h/2 [f(x\u2080) + 2f(x\u2081) + 2f(x\u2082) + \u2026 + 2f(x\u2099\u208b\u2081) + f(x\u2099)]: n trapezoids under the chords",
    3: "S = h/3 [f(x\u2080) + 4f(x\u2081) + 2f(x\u2082) + \u2026 + 4f(x\u2099\u208b\u2081) + f(x\u2099)]: n/2 parabolas, each through three points",
  };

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
    valueOut.removeAttribute("data-n");
  }

  // The rule at n, from its "VALUE ERROR DOUBLE" or "!MESSAGE", with f at
  // the nodes for its shapes (null beyond the drawn panels).
  function showSample(rule, n, line, nodes) {
    const refused = line.startsWith("!");
    geometry.innerHTML = render.geometrySvg({ a: view.curve.a, b: view.curve.b, ys: view.curve.ys, rule, n,
      nodes: refused ? null : nodes });
    geometry.dataset.shown = rule + ":" + n;
    geometryNote.textContent = refused ? "The " + render.RULES[rule - 1].label + " rule cannot run here: " + line.slice(1)
      : n > render.MAX_DRAWN_PANELS ? "At n = " + n + " the panels would be narrower than a line here, so the shapes are " +
        "drawn up to n = " + render.MAX_DRAWN_PANELS + "." : "";
    const [value, error, full] = line.split(" ");
    if (refused || line === "") {
      clearValues();
      return;
    }
    if (full === undefined) {
      clearValues();
      fail("The " + render.RULES[rule - 1].label + " rule could not run at n = " + n + ".");
      return;
    }
    valueOut.textContent = value;
    valueOut.dataset.value = full;
    valueOut.dataset.n = String(n);
    errorOut.textContent = error;
    trueErrorOut.textContent = Math.abs(Number(full) - view.problem.exact).toExponential(3);
  }

  function explore() {
    const rule = chosenRule();
    const n = usableN();
    formula.textContent = FORMULAS[rule] + ", with h = " + (view.typed ? "(b \u2212 a)/n." : "0.8/n.");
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
    if (view.typed) {
      clearValues();
      ask({ id: view.id, sample: { rule, n } });
      return;
    }
    const h = render.PROGRAM.b / n;
    const nodes = n <= render.MAX_DRAWN_PANELS ? Array.from({ length: n + 1 }, (_, i) => polynomial(i * h)) : null;
    showSample(rule, n, module === null ? "" : programSample(rule, n), nodes);
  }

  // ---- A typed f, in the worker -----------------------------------------------

  let worker = null;
  let nextId = 1;
  let pending = null; // a function asked for and not yet read: { id, text, how, restarted }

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
        fail("The computation for your function could not be loaded" + (event.message ? " (" + event.message + ")" : "") + ".");
      };
    }
    worker.postMessage(message);
  }

  // Reads f, a and b in the worker; the page changes when they are read.
  // how: "push" a history entry, or "none" (a link or the back button).
  function request(text, how) {
    for (const name of Object.keys(fields)) {
      fields[name].value = text[name];
    }
    markField(null);
    if (sameText(text, PROGRAM_TEXT)) {
      pending = null;
      showProgram(how);
      return;
    }
    if (FROM_FILE) {
      fail(SERVE);
      return;
    }
    if (view.typed && pending === null && sameText(text, view.text)) {
      return; // shown already
    }
    // A worker still busy with another function is not waited for.
    const restarted = worker !== null && (pending !== null || (view.typed && !view.files));
    if (restarted) {
      worker.terminate();
      worker = null;
    }
    pending = { id: nextId++, text, how, restarted };
    performance.mark("typed-asked");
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
      fail("The computation for your function could not be loaded (" + message.failed + ").");
      return;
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
      showReference(message.reference);
    } else if (message.results) {
      showResults(message.results);
    } else if (message.sample) {
      const { rule, n, line, nodes } = message.sample;
      if (rule === chosenRule() && n === usableN()) {
        showSample(rule, n, line, nodes);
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
    if (how === "push" && location.search !== queryOf(text)) {
      history.pushState(null, "", queryOf(text));
    }
    keepBuilt();
    view = { typed: true, id, text, curve, problem: null, files: null };
    performance.mark("typed-curve");
    showKind(true);
    computing(true);
    byId("typed-f").textContent = text.f;
    byId("typed-a").textContent = text.a;
    byId("typed-b").textContent = text.b;
    byId("typed-integral").textContent = "= \u2026";
    byId("typed-note").textContent = "The integral is being computed to 50 digits.";
    enableMethods(false);
    explore();
    say("Computing the integral of f(x) = " + text.f + " from " + text.a + " to " + text.b +
      " to 30 digits; the four methods follow\u2026");
  }

  // The integral's digits, with the zeros that end them when they are
  // trusted too: 2 to 40 digits is 2.000...0.
  function allDigits(digits, trusted) {
    const [mantissa, exponent] = digits.split("e");
    const shown = mantissa.replace(/^[-+]?[0.]*/, "").replace(".", "").length;
    const zeros = shown > 0 && shown < trusted ? (mantissa.includes(".") ? "" : ".") + "0".repeat(trusted - shown) : "";
    return mantissa + zeros + (exponent === undefined ? "" : "e" + exponent);
  }

  function showReference(line) {
    performance.mark("typed-reference");
    if (line.startsWith("!")) {
      byId("typed-integral").textContent = "";
      byId("typed-note").textContent = "The integral could not be computed: " + line.slice(1);
      return;
    }
    const [digits, trusted, double] = line.split(" ");
    const count = Number(trusted);
    view.problem = render.typedProblem(view.curve.a, view.curve.b, Number(double));
    byId("typed-integral").textContent = "= " + allDigits(digits, count);
    // Below one unit of the last digit trusted, an error against the
    // integral means nothing.
    const unit = 10 ** (Math.floor(Math.log10(Math.abs(Number(double)))) - count + 1);
    byId("typed-note").textContent = "The integral over the ends as doubles, as the rules take them, " +
      (count < 30 ? "to only " + count + (count === 1 ? " significant digit" : " significant digits") + ": the error estimate of the 50-digit tanh-sinh " +
        "quadrature supports no more for this f, so errors below about " + unit.toExponential(0) +
        " against it mean nothing. "
        : "to " + count + " significant digits, computed in 50-digit arithmetic by tanh-sinh quadrature. ") +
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
    const [how, row] = stop.split(" ");
    rombergStop.textContent = how === "limit"
      ? "Romberg stopped at row " + row + ", its limit, before two neighbouring entries agreed within 10\u207b\u2079: " +
        "its last entry is where it stopped, not a converged value."
      : how === "converged" ? "Romberg met the tolerance of 10\u207b\u2079 at row " + row + "." : "";
    drawResults();
    enableMethods(true);
    performance.mark("typed-ready");
    const refused = [1, 2, 3, 4].filter((m) => files[m].startsWith("!")).map((m) => buttons[m - 1].textContent);
    say(refused.length === 0 ? "Ready: the four methods ran on f(x) = " + view.text.f +
      ". Choose a method to see its file, or a rule and n below."
      : refused.length === 4 ? "No method could run on f(x) = " + view.text.f + ": each says why in place of its file."
        : "The methods ran on f(x) = " + view.text.f + ", but " + refused.join(", ") +
          (refused.length > 1 ? " could not: each says why" : " could not: it says why") + " in place of its file.");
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
    for (const element of document.querySelectorAll("[aria-labelledby=files-title], [aria-labelledby=convergence-title]")) {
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
  for (const button of document.querySelectorAll("button.save")) {
    button.addEventListener("click", () => save(Number(button.dataset.method)));
  }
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

  // The program's module comes after the page is shown: the first view is
  // the page as built, and needs none of it.
  function loadModule() {
    const unloaded = (why) => fail("The computation could not be loaded, so no method can run again (" + why +
      "). The files below are as the program wrote them.");
    if (typeof WebAssembly !== "object") {
      fail("This browser cannot run WebAssembly, so the methods cannot run again here; the files below are as the program wrote them.");
      return;
    }
    const script = document.createElement("script");
    script.src = "integrate.js";
    script.onload = () => createIntegrateModule().then(start, (error) => unloaded(error && error.message ? error.message : error));
    script.onerror = () => unloaded("integrate.js did not arrive");
    document.head.appendChild(script);
  }
  if (document.readyState === "complete") {
    loadModule();
  } else {
    window.addEventListener("load", loadModule);
  }
})();
