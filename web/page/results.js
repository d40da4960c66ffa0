// The results and the figures: the file of the method chosen, the Romberg
// triangle beside its own file, the convergence picture with its tables
// and the errors taken apart, all drawn by render.js's builders from the
// view's files and errors; and what the page saves of them.
"use strict";

(function () {
  const P = window.IntegratePage;
  const { byId, render, describe, FILE_NAME } = P;
  const buttons = Array.from(document.querySelectorAll("#methods button"));
  const romberg = byId("romberg");
  const orders = byId("orders");
  // The explorer's Riemann sums (rules 5 to 8) have no series of their own.
  const ruleKey = (rule) => (rule <= 3 ? render.RULES[rule - 1].key : "sum");

  // Shows the file of method, with the Romberg triangle beside its own file.
  // A method that could not run shows why, in its file's place.
  P.show = function (method) {
    P.chosenMethod = method;
    for (const button of buttons) {
      button.setAttribute("aria-pressed", String(Number(button.dataset.method) === method));
    }
    for (const other of [1, 2, 3, 4]) {
      P.fileSection(other).classList.toggle("chosen", other === method);
    }
    byId("romberg-section").classList.toggle("chosen", method === 4);
    const section = P.fileSection(method);
    const text = P.view.files[method];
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
  };

  // The convergence picture, its notes and tables, and the split, from the
  // view's errors; for a typed f whose split is still being computed, the
  // split picture is empty and says so. The explorer's rule is marked.
  let drawnAxis = "n"; // as the page was built

  // The convergence picture, with the fair comparison's other rules (fair.js)
  // against evaluations of f.
  function drawConvergence() {
    const { view } = P;
    const fair = P.fairRules;
    const axis = P.chosenAxis();
    drawnAxis = axis;
    // Drawn before bounds.js arrives, it is drawn again then.
    P.boundsAwaited = P.bounds === null;
    const overlay = fair && view.fair && axis === "evaluations" ? fair.overlay(view.fair, view.problem) : null;
    const bounds = P.bounds && P.bounds.view(view.boundLines);
    byId("convergence").innerHTML = render.convergenceSvg(view.errors, ruleKey(P.chosenRule()), view.problem, axis,
      view.split, bounds, overlay);
  }

  function drawFairTable() {
    const { view } = P;
    if (P.fairRules) {
      byId("fair-table").innerHTML = P.fairRules.fairTable(view.errors, view.fair, view.problem);
    }
  }

  function drawOrders() {
    const { view } = P;
    const words = P.bounds;
    byId("guides-note").innerHTML = render.guidesNote(view.split) +
      (words ? " " + words.boundsNote(words.parseBounds(view.boundLines)) : "");
    orders.innerHTML = render.orderTables(view.errors, ruleKey(P.chosenRule()), view.problem, view.split,
      words && words.view(view.boundLines));
  }

  function drawSplit() {
    const { view } = P;
    byId("split").innerHTML = render.splitSvg(view.split, ruleKey(P.chosenRule()), P.chosenAxis());
    byId("split-summary").innerHTML = view.split ? render.splitSummary(view.split)
      : "<li>Each error is being taken apart&hellip;</li>";
  }

  function drawErrorTable() {
    const { view } = P;
    byId("errors").innerHTML = render.errorTable(view.errors, view.problem, view.split);
  }

  const PIECES = [drawConvergence, drawFairTable, drawOrders, drawSplit, drawErrorTable, () => P.highlight(P.chosenRule())];

  function drawPictures() {
    PIECES.forEach((piece) => piece());
  }

  // A typed f's bounds, results, fair comparison and split arrive from the
  // worker in turn, and each changes every picture and table: drawn whole,
  // each was one task of up to 120 ms, in which the page could not answer. So they are drawn a piece a task, and what arrives meanwhile
  // starts the pass again from its first piece, in one pass for all.
  // shown() runs when a whole pass since it was asked for has drawn the view
  // it was asked for, if that view is still the one shown.
  let pass = null;
  function drawInTurn(shown) {
    if (pass === null) {
      pass = { next: 0, shown: [] };
      setTimeout(drawNext);
    }
    pass.next = 0;
    pass.shown.push({ view: P.view, shown });
  }

  // A piece that fails does not stop the pass, nor every pass after it.
  function drawNext() {
    try {
      if (P.view.errors) {
        PIECES[pass.next]();
        pass.next++;
      } else {
        pass.next = PIECES.length; // nothing to draw until the results come
      }
    } finally {
      if (pass.next < PIECES.length) {
        setTimeout(drawNext);
      } else {
        const done = pass.shown;
        pass = null;
        done.filter((asked) => asked.view === P.view).forEach((asked) => asked.shown());
      }
    }
  }

  function drawRomberg() {
    const files = P.view.files;
    romberg.innerHTML = files[4].startsWith("!")
      ? render.tag("tbody", {}, render.tag("tr", {}, render.tag("td", { class: "refused" },
        render.escape("not computed: " + files[4].slice(1)))))
      : render.rombergTable(files[4]);
  }

  function drawResults() {
    drawRomberg();
    drawPictures();
    P.show(P.chosenMethod);
  }

  // The view as the controls now say, for a function already computed:
  // after the back button, or a link to what is shown.
  P.drawView = function () {
    if (P.view.files !== null) {
      drawResults();
    }
    P.explore();
  };

  // A method's button also chooses its rule in the explorer.
  function choose(method) {
    const { view } = P;
    if (!view.typed && P.module !== null) {
      if (run(method) === "") {
        return;
      }
      if (method === 4) {
        romberg.innerHTML = render.rombergTable(P.programView.files[4]);
      } else {
        P.programView.errors = render.sweepErrors(P.programView.files, P.programSample);
        drawPictures();
      }
    }
    P.show(method);
    if (method <= 3 && P.chosenRule() !== method) {
      byId("explorer").elements.rule.value = String(method);
      P.explore();
    }
    P.link("push");
    const name = buttons[method - 1].textContent.replace(/^\d\. /, "");
    if (view.files[method].startsWith("!")) {
      P.say("The " + name + " could not run: " + view.files[method].slice(1));
    } else {
      P.say(FILE_NAME(method) + (view.typed ? ", as the " + name + " wrote it for your function."
        : ", just written by the " + name + "."));
    }
  }

  // Runs the program's method in its module; returns its file's text, or ""
  // when the module could not write it.
  function run(method) {
    const text = P.module.ccall("method_result", "string", ["number"], [method]);
    if (text === "") {
      P.fail("Method " + method + " could not write " + FILE_NAME(method) + ".");
    } else {
      P.programView.files[method] = text;
    }
    return text;
  }
  P.run = run;
  P.programSample = (rule, n) => P.module.ccall("rule_sample", "string", ["number", "number"], [rule, n]);

  // Marks the explorer's rule in the pictures and the tables of orders, its
  // series drawn on top.
  P.highlight = function (rule) {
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
  };

  P.enableMethods = function (enabled) {
    for (const button of buttons) {
      button.disabled = !enabled;
    }
    for (const button of document.querySelectorAll("button.save")) {
      button.disabled = !enabled || P.view.files[button.dataset.method].startsWith("!");
    }
  };

  // (b - a) times the largest |f| drawn: the size an integral of f would
  // have if nothing cancelled.
  function curveScale(curve) {
    const largest = Math.max(0, ...curve.ys.filter(Number.isFinite).map(Math.abs));
    return (curve.b - curve.a) * largest;
  }

  P.showResults = function ({ files, stop, errors }) {
    const { view } = P;
    view.files = files;
    view.errors = errors;
    P.computing(false);
    if (view.problem === null) {
      view.problem = render.typedProblem(view.curve.a, view.curve.b, NaN);
    }
    byId("romberg-stop").textContent = stop === "" ? "" : render.rombergStopNote(stop, view.problem, curveScale(view.curve));
    drawRomberg();
    P.show(P.chosenMethod);
    drawInTurn(() => {
      P.enableMethods(true);
      performance.mark("typed-ready");
      if (P.failed() || P.pending !== null) {
        return; // what went wrong stays said, and so does the reading of a new f
      }
      const f = view.text.f;
      const refused = [1, 2, 3, 4].filter((m) => files[m].startsWith("!")).map((m) => buttons[m - 1].textContent);
      P.say(refused.length === 0 ? "Ready: the four methods ran on f(x) = " + f + "; its errors are being taken apart\u2026"
        : refused.length === 4 ? "No method could run on f(x) = " + f + ": each says why in place of its file."
          : "The methods ran on f(x) = " + f + ", but " + refused.join(", ") +
            (refused.length > 1 ? " could not: each says why" : " could not: it says why") + " in place of its file.");
    });
  };

  // A typed f's proven bounds, which come before its results.
  P.drawPictures = drawPictures;
  P.showBounds = function (lines) {
    P.view.boundLines = lines;
    P.showSampleBound();
    drawInTurn(() => performance.mark("typed-bounds"));
  };

  // The fair comparison's other rules: for the program's polynomial, from
  // the build, drawn at once; for a typed f, from the worker, in turn.
  P.showFair = function (fair) {
    P.view.fair = fair;
    if (!P.view.typed) {
      drawFairTable();
      // The picture against n has no other rules: as drawn, it stays.
      if (P.chosenAxis() === "evaluations") {
        drawConvergence();
        P.highlight(P.chosenRule());
      }
      return;
    }
    drawInTurn(() => performance.mark("typed-fair"));
  };

  P.showSplit = function (split) {
    P.view.split = split;
    const seconds = (performance.now() - P.askedAt()) / 1000;
    drawInTurn(() => {
      performance.mark("typed-split");
      if (!P.failed() && P.pending === null && /being taken apart/.test(byId("status").textContent)) {
        P.say("Ready: the four methods ran on f(x) = " + P.view.text.f + ", its errors taken apart below, in " +
          seconds.toFixed(1) + " s of the " + P.BOUND_SECONDS + " s bound.");
      }
    });
  };

  // The program's integral: the page as built.
  P.showProgram = function (how) {
    const changed = P.view !== P.programView;
    if (changed) {
      P.view = P.programView;
      P.showKind(false);
      P.computing(false);
    }
    if (how === "push") {
      P.link("push");
    }
    // The explorer marks its rule in the pictures; an axis asks for them anew.
    if (changed || drawnAxis !== P.chosenAxis()) {
      drawResults();
    } else {
      P.show(P.chosenMethod);
    }
    P.enableMethods(P.module !== null);
    P.explore();
    if (P.module !== null) {
      P.say("The program's integral. Choose a method to run it again and see its file, or a rule and n below.");
    }
  };

  // While a typed f's results are computed, the ones shown are not its own.
  P.computing = function (busy) {
    for (const element of document.querySelectorAll("[aria-labelledby=files-title], [aria-labelledby=convergence-title], " +
      "[aria-labelledby=split-title]")) {
      element.classList.toggle("computing", busy);
      element.setAttribute("aria-busy", String(busy));
    }
  };

  P.showKind = function (typed) {
    for (const element of document.querySelectorAll("[data-show]")) {
      element.hidden = (element.dataset.show === "typed") !== typed;
    }
  };

  // ---- Figures and files to take away --------------------------------------

  // The function shown, as the names and heads of saved files give it.
  const textShown = () => (P.view.typed ? P.view.text : null);
  const problemText = () => textShown() || P.PROGRAM_TEXT;
  const sweepWords = () => (P.chosenAxis() === "n" ? "sweep over n" : "sweep over evaluations of f");

  // What a picture shows, for its name and its title line.
  function pictureShows(which) {
    const { shown } = P;
    if (which === "geometry") {
      return shown === null ? { name: ["geometry"], words: "f alone" }
        : { name: [P.geometry.explorerRule(shown.rule).key, "n" + shown.n], words: "the " + P.geometry.ruleName(shown.rule) +
          ", n = " + shown.n };
    }
    return which === "convergence" ? { name: ["convergence", P.chosenAxis()], words: "each rule's error, " + sweepWords() }
      : { name: ["split", P.chosenAxis()], words: "each error taken apart, " + sweepWords() };
  }

  // Saves text as a file, once the saving code is there.
  function saveText(text, name, type) {
    if (P.figures === null) {
      P.fail("The code that saves files has not arrived yet; try again in a moment.");
      return false;
    }
    P.figures.saveText(text, name, type);
    return true;
  }

  function saveFigure(which, format) {
    if (P.figures === null) {
      P.fail("The code that saves pictures has not arrived yet; try again in a moment.");
      return;
    }
    const shows = pictureShows(which);
    const name = describe.fileStem(textShown(), ...shows.name);
    const text = problemText();
    const title = describe.titleLine({ f: P.mathml === null ? text.f : P.mathml.lineOf(text.f), a: text.a, b: text.b }, shows.words);
    const legend = document.querySelector(".legend[data-for=" + which + "]");
    if (format === "svg") {
      P.figures.saveSvg(byId(which), name, title, legend);
      P.say(name + ".svg saved.");
      return;
    }
    P.figures.savePng(byId(which), name, title, legend).then((saved) => (saved ? P.say(name + ".png saved.")
      : P.fail("This browser could not draw the picture as PNG; save it as SVG instead.")));
  }

  // The integral, as a CSV file's head names it.
  function integralSaid() {
    const { view } = P;
    return view.typed ? (view.reference === undefined ? "not yet computed" : describe.integralLine(view.reference))
      : "3076/1875 = 1.640533333... (exact); the files' errors are against 1.64053334";
  }

  for (const button of document.querySelectorAll("button.save")) {
    button.addEventListener("click", () => {
      const method = Number(button.dataset.method);
      saveText(P.view.files[method], FILE_NAME(method), "text/plain");
    });
  }
  for (const button of document.querySelectorAll("button[data-save]")) {
    button.addEventListener("click", () => saveFigure(button.dataset.save, button.dataset.format));
  }
  byId("save-csv").addEventListener("click", () => {
    const { view } = P;
    const name = describe.fileStem(textShown(), "sweeps") + ".csv";
    const head = describe.csvHead(problemText(), integralSaid(), "the mid-point, trapezoidal and Simpson rules' sweeps",
      P.VERSION);
    if (view.errors && saveText(head + describe.csvLines(render.sweepsCsvRows(view.errors, view.problem, view.split)), name,
      "text/csv")) {
      P.say(name + " saved" + (view.split ? "." : "; its errors are not yet taken apart."));
    }
  });
  byId("save-nodes").addEventListener("click", () => {
    const { shown, geometry, view } = P;
    if (shown !== null && shown.trace !== "") {
      const rule = render.RULES[shown.rule - 1];
      const name = describe.fileStem(textShown(), rule.key, "n" + shown.n, "nodes") + ".csv";
      const head = describe.csvHead(problemText(), integralSaid(), "the " + rule.label + " rule at n = " + shown.n +
        ", node by node", P.VERSION);
      if (saveText(head + describe.csvLines(geometry.nodeCsvRows(shown.rule, view.curve.a, view.curve.b, shown.n,
        geometry.parseTrace(shown.trace))), name, "text/csv")) {
        P.say(name + " saved.");
      }
    }
  });
  for (const button of buttons) {
    button.addEventListener("click", () => choose(Number(button.dataset.method)));
  }
  byId("axis").addEventListener("change", () => {
    if (P.view.errors) {
      drawPictures();
    }
    P.link("push");
  });

  // Printed, the tables are open and whole; the node table only if it was
  // open, as the student chose it.
  let closedForPrint = [];
  window.addEventListener("beforeprint", () => {
    closedForPrint = Array.from(document.querySelectorAll("details:not([open]):not(#nodes)"));
    closedForPrint.forEach((details) => { details.open = true; });
  });
  window.addEventListener("afterprint", () => {
    closedForPrint.forEach((details) => { details.open = false; });
    closedForPrint = [];
  });
})();
