// The page's state and its link. Every module of the page (page_state.js,
// worker_client.js, fields.js, explorer.js, results.js, app.js) shares one
// object, window.IntegratePage: what the page shows (the program's
// integral as built, or a typed f's), the program's module once loaded,
// the status line, and the link, which holds the whole view: f, a and b,
// the method whose file is shown, the explorer's rule and n, and the x
// axis of the pictures (describe.linkQuery). Each change a student settles
// on is an entry in the history, so the back button walks through them.
"use strict";

(function () {
  const render = window.IntegrateRender;
  const describe = window.IntegrateDescribe;
  const byId = (id) => document.getElementById(id);
  const presets = Array.from(document.querySelectorAll("#presets button"));
  const presetText = (button) => ({ f: button.dataset.f, a: button.dataset.a, b: button.dataset.b });
  const fileSection = (method) => byId("file-" + method);

  // The program's errors and their split come with the page, as it was built.
  const built = render.unpackData(byId("page-data").textContent);
  const programView = { typed: false, problem: render.PROGRAM, errors: built.errors, split: built.split,
    boundLines: built.boundLines,
    files: Object.fromEntries([1, 2, 3, 4].map((m) => [m, fileSection(m).querySelector("pre").textContent])) };

  const P = window.IntegratePage = {
    render, describe, byId, presets, presetText, fileSection,
    FILE_NAME: (method) => "Result_" + method + ".txt",
    PROGRAM_TEXT: presetText(presets[0]),
    VERSION: document.documentElement.dataset.version || "",
    sameText: (one, other) => one.f === other.f && one.a === other.a && one.b === other.b,
    programView,
    view: programView, // what the page shows
    module: null, // the program's module, once loaded
    geometry: null, // the explorer's drawing and the figures' saving, once arrived
    fairRules: null, // the fair comparison's other rules (fair.js), once arrived
    figures: null,
    bounds: null, // the proven bounds' words (bounds.js), once arrived
    mathml: null, // f as mathematics (mathml.js), once arrived
    chosenMethod: 1,
    shown: null, // the explorer's rule and n shown, with what the rule took: { rule, n, line, trace }
    pending: null, // a function asked for and not yet read: { id, text, how, restarted }
    // The explorer, until explorer.js arrives after the page is shown: it
    // draws what is chosen then.
    explore: () => {},
    showSample: () => {},
    showSampleBound: () => {},
  };

  const status = byId("status");
  // What the page could not use of the link it follows (describe.readLink),
  // said after each message until the student changes the view: a typed f's
  // messages follow one another as it is computed, and would hide it.
  // Set, it is added to the status as it stands, for a view that says
  // nothing new.
  let linkReport = "";
  P.reportLink = (report) => {
    linkReport = report;
    if (report !== "" && !status.textContent.endsWith(report)) {
      status.append(" " + report);
    }
  };
  // message: a text, or a list of texts whose every other one is a command;
  // an element in it (a link) goes in as it is.
  P.say = function (message, failed) {
    status.replaceChildren(...[].concat(message).map((part, i) => {
      if (i % 2 === 0 || part instanceof Node) {
        return part;
      }
      const code = document.createElement("code");
      code.textContent = part;
      return code;
    }), ...(linkReport === "" ? [] : [" " + linkReport]));
    status.classList.toggle("failed", Boolean(failed));
  };
  P.fail = (message) => P.say(message, true);
  P.failed = () => status.classList.contains("failed");

  // ---- The link ----------------------------------------------------------

  const form = byId("explorer");
  P.chosenRule = () => Number(form.elements.rule.value);
  P.chosenAxis = () => byId("axis").querySelector("input:checked").value;

  // The view's controls as the link gives them: { method, rule, n, axis }.
  P.viewShown = () => ({ method: String(P.chosenMethod), rule: String(P.chosenRule()), n: byId("n").value.trim(),
    axis: P.chosenAxis() });

  // The function shown, or asked for: null for the program's integral.
  P.textShown = function () {
    const text = P.pending !== null ? P.pending.text : P.view.typed ? P.view.text : null;
    return text === null || P.sameText(text, P.PROGRAM_TEXT) ? null : text;
  };

  // The link of what is shown, as a new entry ("push") or in place of the
  // current one ("replace").
  P.link = function (how) {
    if (how === "push") {
      linkReport = "";
    }
    const query = describe.linkQuery(P.textShown(), P.viewShown());
    if (location.search === query) {
      return;
    }
    const url = query === "" ? location.pathname : query;
    if (how === "push") {
      history.pushState(null, "", url);
    } else {
      history.replaceState(null, "", url);
    }
  };

  // Sets the controls to a link's view; the modules draw it.
  P.setControls = function (view) {
    P.chosenMethod = Number(view.method);
    form.elements.rule.value = view.rule;
    byId("n").value = view.n;
    byId("axis").querySelector("input[value=" + view.axis + "]").checked = true;
  };
})();
