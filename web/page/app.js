// The browser edition of integrate. The page arrives complete, with what the
// program wrote for its own integral when it was built; its scripts make it
// live: page_state.js (the state and the link), worker_client.js (a typed f,
// computed in a worker), fields.js (f, a and b), results.js (the files, the
// pictures and what is saved), and this one, which starts them. The
// explorer (explorer.js, one rule at any n, drawn by geometry.js, and
// adaptive.js, adaptive Simpson's pieces), the proven bounds' words
// (bounds.js), the
// figures' saving (figures.js) and the program's module (integrate.js,
// integrate.wasm), which runs a method chosen again and the explorer's
// rules, come after the page is shown. Nothing is fetched but this page's
// own files.
"use strict";

(function () {
  const P = window.IntegratePage;

  // The program's methods run again once the module is there, a method a
  // task, then its view is made live, so that the page answers between
  // them. A typed f shown by then has the view; one being read may still be
  // refused, and leaves the program's view live, but its reading said.
  function start(loaded) {
    P.module = loaded;
    const steps = [1, 2, 3, 4].map((method) => () => P.run(method) !== "").concat(() => {
      if (P.view.typed) {
        return true;
      }
      P.show(P.chosenMethod);
      P.enableMethods(true);
      P.explore();
      if (P.pending === null) {
        performance.mark("explorer-ready");
        // What the page said of a link that could not be read stays.
        if (!P.failed()) {
          P.say("Ready: choose a method to run it again, a rule and n below, or your own f(x) above.");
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

  // A script of the page's, run in the order asked for: from the page in
  // one file, each in a task of its own.
  function loadScript(src, loaded, lost) {
    if (P.OFFLINE) {
      setTimeout(() => {
        P.OFFLINE.run(src);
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

  // The explorer's drawing, the figures' saving and the program's module
  // come after the page is shown: the first view is the page as built, and
  // needs none of them.
  function loadLater() {
    const lost = (file) => () => P.fail("The explorer's code, " + file + ", did not arrive, so it cannot draw; the files " +
      "below are as the program wrote them.");
    loadScript("geometry.js", () => {
      P.geometry = window.IntegrateGeometry;
    }, lost("geometry.js"));
    loadScript("bounds.js", () => {
      P.bounds = window.IntegrateBounds;
      if (P.boundsAwaited && P.view.errors) {
        P.drawPictures();
      }
    }, () => P.fail("The code that words the proven error bounds, bounds.js, did not arrive; the pictures drawn " +
      "again show none."));
    loadScript("explorer.js", () => {
      P.programView.curve = P.programCurve();
      P.explore();
    }, lost("explorer.js"));
    // The fair comparison's other rules, and their values for the program's
    // polynomial from the build.
    loadScript("fair.js", () => {
      P.fairRules = window.IntegrateFair;
    }, lost("fair.js"));
    loadScript("program_fair.js", () => {
      P.programView.fair = window.IntegrateProgramFair;
      if (P.view === P.programView) {
        P.showFair(P.programView.fair);
      }
    }, lost("program_fair.js"));
    loadScript("adaptive.js", () => P.adapt(), lost("adaptive.js"));
    loadScript("figures.js", () => {
      P.figures = window.IntegrateFigures;
    }, () => P.fail("The code that saves files and pictures, figures.js, did not arrive."));
    loadScript("mathml.js", () => {
      P.mathml = window.IntegrateMathml;
    }, () => P.fail("The code that writes f as mathematics, mathml.js, did not arrive; f is shown as typed."));
    const unloaded = (why) => P.fail("The computation could not be loaded, so no method can run again (" + why +
      "). The files below are as the program wrote them.");
    if (typeof WebAssembly !== "object") {
      P.fail("This browser cannot run WebAssembly, so the methods cannot run again here; the files below are as the program wrote them.");
      return;
    }
    // The page in one file hands the module its code.
    const created = () => (P.OFFLINE ? P.OFFLINE.wasm("integrate.wasm").then((wasmBinary) => createIntegrateModule({ wasmBinary }))
      : createIntegrateModule());
    loadScript("integrate.js",
      () => created().then(start, (error) => unloaded(error && error.message ? error.message : error)),
      () => unloaded("integrate.js did not arrive"));
  }

  window.addEventListener("popstate", P.follow);
  P.explore();
  if (P.FROM_FILE) {
    // Scripts load from a file, a module and a worker do not: the pictures
    // as built still save.
    P.fail(P.SERVE);
    loadScript("figures.js", () => {
      P.figures = window.IntegrateFigures;
    }, () => {});
    return;
  }
  P.follow();
  if (document.readyState === "complete") {
    loadLater();
  } else {
    window.addEventListener("load", loadLater);
  }
})();
