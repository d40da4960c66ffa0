// The Worker client: a typed f is read and computed by a second module in
// a worker (typed_worker.js), started on the first typed f. Each
// computation stops at a time bound: its reading, the module loaded; from f
// read to its errors taken apart; or one explorer's sample. Then the worker
// is ended, and the page says what was not computed. Its answers go to the
// module that shows them.
"use strict";

(function () {
  const P = window.IntegratePage;
  let worker = null;
  // A test may set a shorter bound before the page's scripts run.
  P.BOUND_SECONDS = Number(window.IntegrateTimeBound) > 0 ? Number(window.IntegrateTimeBound) : 30;
  let outstanding = 0; // messages the worker has yet to answer
  let deadline = null; // the timer of the bound, while any is outstanding
  let lastAsked = null; // the explorer's last sample or adaptive run asked for
  P.busy = () => outstanding > 0;

  // From a file, browsers neither start a worker nor fetch a module: the
  // page in one file (offline_files.js) carries both inside itself, and this
  // page, opened from a file, points to it.
  P.OFFLINE = window.IntegrateOffline || null;
  P.FROM_FILE = location.protocol === "file:" && P.OFFLINE === null;
  const offlineLink = document.createElement("a");
  offlineLink.href = "integrate-offline.html";
  offlineLink.textContent = "integrate-offline.html";
  P.SERVE = ["Opened from a file, this page cannot run the program's code: browsers let no page start a " +
    "worker or fetch its WebAssembly from file://. The files below are as the program wrote them. To run the " +
    "methods, the explorer and your own functions, open ", offlineLink, ", the page in one file beside this one, " +
    "which works from a file; or serve this folder: run ", "python3 -m http.server 8000", " in it, then open ",
  "http://localhost:8000/", "."];

  P.ask = function (message) {
    if (worker === null) {
      worker = new Worker(P.OFFLINE ? P.OFFLINE.workerUrl() : "typed_worker.js");
      worker.onmessage = (event) => receive(event.data);
      worker.onerror = (event) => {
        event.preventDefault();
        P.stopWorker();
        P.fail("The computation for your function could not be loaded" + (event.message ? " (" + event.message + ")" : "") + ".");
      };
    }
    if (message.problem) {
      clearTimeout(deadline); // a new function has a bound of its own
      deadline = null;
    }
    if (deadline === null) {
      deadline = setTimeout(stopAtBound, P.BOUND_SECONDS * 1000);
    }
    outstanding++;
    lastAsked = message.problem ? lastAsked : message;
    worker.postMessage(message);
  };

  // Whether what the explorer would ask of view, { sample } or { adaptive },
  // is not to be computed: all of view, where its bound stopped f's own
  // computation; else only what was being computed when it stopped. The
  // rest is asked again of a new worker, which the message's text sets.
  P.stoppedHere = function (view, asked) {
    if (!view.stopped) {
      return false;
    }
    const stopped = view.stoppedAsk;
    return stopped === null || JSON.stringify(stopped.sample ?? stopped.adaptive) === JSON.stringify(asked.sample ?? asked.adaptive);
  };

  // The bound counts again from now: where f is read, not from the loading
  // of the module.
  P.restartBound = function () {
    clearTimeout(deadline);
    deadline = setTimeout(stopAtBound, P.BOUND_SECONDS * 1000);
  };

  // Ends the worker and whatever it was computing.
  P.stopWorker = function () {
    if (worker !== null) {
      worker.terminate();
      worker = null;
    }
    outstanding = 0;
    clearTimeout(deadline);
    deadline = null;
  };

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
    P.stopWorker();
    performance.mark("typed-stopped");
    const bound = "the bound of " + P.BOUND_SECONDS + " s on one computation";
    if (P.pending !== null) {
      const { how } = P.pending;
      P.pending = null;
      if (how === "none") {
        P.showProgram("none");
        P.link("replace");
      } else if (P.view.typed) {
        P.ask({ id: P.view.id, problem: P.view.text }); // for the explorer of the function shown
      }
      P.fail("Stopped at " + bound + ": f(x), from and to were not even read. " +
        (how === "none" ? "The program's integral is shown." : "The function shown is still the one before."));
      return;
    }
    const view = P.view;
    if (!view.typed) {
      return;
    }
    const why = "the computation stopped at " + bound;
    const missed = [];
    view.stopped = why;
    // f's own computation done, what stopped was the explorer's last ask.
    view.stoppedAsk = view.split !== null && lastAsked !== null && lastAsked.id === view.id
      ? { sample: lastAsked.sample, adaptive: lastAsked.adaptive } : null;
    if (view.problem === null) {
      P.showReference({ why: why + "." });
      missed.push("the integral");
    }
    if (view.files === null) {
      const files = Object.fromEntries([1, 2, 3, 4].map((m) => [m, "!The c" + why.slice(5) + "."]));
      P.showResults({ files, stop: "", errors: P.render.sweepErrors(files, null) });
      missed.push("the four methods");
    }
    if (view.fair === null && P.fairRules !== null) {
      P.showFair(P.fairRules.FAIR_SERIES.map((series) => ({ key: series.key, refused: why })));
      missed.push("the other rules of the fair comparison");
    }
    if (view.split === null) {
      P.showSplit(P.render.parseSplit("!" + why, 0));
      missed.push("each error taken apart");
    }
    if (view.errors) {
      P.drawPictures(); // at once: nothing more will come
    }
    P.explore();
    missed.push(view.stoppedAsk === null ? "the explorer's rules" : "the explorer's last value asked for");
    P.fail("Stopped at " + bound + ": " + missed.slice(0, -1).join(", ") + (missed.length > 1 ? " and " : "") +
      missed[missed.length - 1] + " were not computed for f(x) = " + view.text.f + ".");
  }

  function receive(message) {
    if (message.failed !== undefined) {
      P.stopWorker();
      P.fail("The computation for your function could not be loaded (" + message.failed + ").");
      return;
    }
    if (message.refused || message.split || message.sample || message.adaptive || message.skipped) {
      answered();
    }
    if (P.pending !== null && message.id === P.pending.id) {
      if (message.refused) {
        P.refuse(message.refused);
      } else if (message.curve) {
        P.accept(message.curve);
      }
      return;
    }
    if (!P.view.typed || message.id !== P.view.id) {
      return; // about a function no longer shown
    }
    if (message.bounds) {
      P.showBounds(message.bounds);
    } else if (message.reference !== undefined) {
      P.showReference(message.reference, message.roundedEnds);
    } else if (message.results) {
      P.showResults(message.results);
    } else if (message.split) {
      P.showSplit(message.split);
    } else if (message.sample) {
      P.showSample(message.sample);
    } else if (message.fair) {
      P.showFair(message.fair);
    } else if (message.adaptive) {
      P.showAdaptive(message.adaptive);
    }
  }
})();
