// The browser edition of integrate. The page arrives complete, with what the
// program wrote for its own integral when it was built; its scripts make it
// live. This one starts them; the build bundles it, with every module it
// imports, into the page's script, page.js: view_state.js (what the page
// shows), status.js (its status line), link.js (the link),
// worker_client.js (a typed f, computed in a worker), fields.js (f, a and
// b), results.js (the files, the pictures and what is saved), explorer.js
// (one rule at any n). What
// they draw and save with that the first view does not need comes after
// the page is shown, in later.js (page/later.js, handed over by name in
// arrived.js): the explorer's drawing, the proven bounds' words, the fair
// comparison's other rules, the figures' saving, f as mathematics,
// adaptive Simpson's pieces and the measured data's section; then
// the fair comparison's values for the program's polynomial
// (program_fair.js) and the program's module (integrate.js,
// integrate.wasm), which runs a method chosen again and the explorer's
// rules. Nothing is fetched but this page's own files.
import { ask as askModule } from "../builders/answers.js";
import { arrive, arrived } from "./arrived.js";
import { PROGRAM_TEXT } from "./dom.js";
import { alongExplorer, explore, startExplorer } from "./explorer.js";
import { follow } from "./fields.js";
import { boundsArrived, enableMethods, run, show, showFair } from "./results.js";
import { fail, failed, say } from "./status.js";
import { changeView, chosenMethod, currentView, pending, programView, showingProgram } from "./view_state.js";
import { ask, FROM_FILE, OFFLINE, SERVE, stoppedHere } from "./worker_client.js";

// The program's methods run again once the module is there, a method a
// task, then its view is made live, so that the page answers between
// them. A typed f shown by then has the view; one being read may still be
// refused, and leaves the program's view live, but its reading said.
function start(loaded) {
  arrive("module", loaded);
  const steps = [1, 2, 3, 4].map((method) => () => run(method) !== "").concat(() => {
    if (currentView().typed) {
      return true;
    }
    show(chosenMethod());
    enableMethods(true);
    explore();
    if (pending() === null) {
      performance.mark("explorer-ready");
      // What the page said of a link that could not be read stays.
      if (!failed()) {
        say("Ready: choose a rule and n below, or type your own f(x) above.");
      }
    }
    return true;
  });
  const next = () => {
    if (steps.shift()() && steps.length > 0) {
      setTimeout(next);
    }
  };
  next();
}

// What later.js brings, each by its name (later.js).
function arriveLater() {
  for (const [name, code] of Object.entries(window.IntegrateLater)) {
    arrive(name, code);
  }
}

// A script of the page's, run in the order asked for: from the page in
// one file, each in a task of its own.
function loadScript(src, loaded, lost) {
  if (OFFLINE) {
    setTimeout(() => {
      OFFLINE.run(src);
      loaded();
    });
    return;
  }
  const script = document.createElement("script");
  script.src = src;
  script.async = false;
  script.onload = loaded;
  script.onerror = lost;
  document.head.appendChild(script);
}

// Adaptive Simpson, which comes with later.js, starts after the fair
// comparison's rules, whose cap and reading it takes; it asks the page
// through what it is handed here.
function startAdaptive() {
  if (arrived("adaptive") !== null) {
    arrived("adaptive").startAdaptive({ arrived, currentView, ask, stoppedHere, alongExplorer });
  }
}

// What the page draws and saves with (later.js), the fair comparison's
// values for the program's polynomial from the build (program_fair.js) and
// the program's module come after the page is shown: the first view is the
// page as built, and needs none of them.
function loadLater() {
  const lost = (file) => () => fail("The explorer's code, " + file + ", did not arrive, so it cannot draw; the files " +
    "below are as the program wrote them.");
  // The explorer starts once its drawing and the bounds' words have come.
  loadScript("later.js", () => {
    arriveLater();
    boundsArrived();
    startExplorer();
    arrived("wideView").addWideViews();
    // The measured data's section asks the worker about the problem shown.
    arrived("data").startData({ ask, problemId: () => currentView().id, alongExplorer,
      problemText: () => (currentView().typed ? currentView().text : PROGRAM_TEXT) });
    arrived("romberg").startRomberg({ askWorker: ask, view: currentView, alongExplorer,
      askProgram: (name, ...numbers) => (arrived("module") === null ? null : askModule(arrived("module"), name, ...numbers)) });
  }, () => fail("The code that draws the explorer, words the proven error bounds and saves files and pictures, " +
    "later.js, did not arrive; the files below are as the program wrote them."));
  // Adaptive Simpson starts after them, with the fair comparison's rules.
  loadScript("program_fair.js", () => {
    changeView(programView, { fair: window.IntegrateProgramFair });
    if (showingProgram()) {
      showFair(programView.fair);
    }
    startAdaptive();
  }, () => {
    lost("program_fair.js")();
    startAdaptive();
  });
  const unloaded = (why) => fail("The computation could not be loaded, so no method can run again (" + why +
    "). The files below are as the program wrote them.");
  if (typeof WebAssembly !== "object") {
    fail("This browser cannot run WebAssembly, so the methods cannot run again here; the files below are as the program wrote them.");
    return;
  }
  // The page in one file hands the module its code.
  const created = () => (OFFLINE ? OFFLINE.wasm("integrate.wasm").then((wasmBinary) => createIntegrateModule({ wasmBinary }))
    : createIntegrateModule());
  loadScript("integrate.js",
    () => created().then(start, (error) => unloaded(error && error.message ? error.message : error)),
    () => unloaded("integrate.js did not arrive"));
}

window.addEventListener("popstate", follow);
if (FROM_FILE) {
  // Scripts load from a file, a module and a worker do not: the pictures
  // as built still save.
  fail(SERVE);
  loadScript("later.js", arriveLater, () => {});
} else {
  follow();
  if (document.readyState === "complete") {
    loadLater();
  } else {
    window.addEventListener("load", loadLater);
  }
}
