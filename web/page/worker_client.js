// The Worker client: a typed f is read and computed by a second module in
// a worker (typed_worker.js), started on the first typed f. Each
// computation stops at a time bound: its reading, the module loaded; from f
// read to its errors taken apart; or one explorer's sample. Then the worker
// is ended, and the page says what was not computed. Its answers go to the
// module that shows them.
import * as render from "../builders/render.js";
import { arrived } from "./arrived.js";
import { explore, showOrders, showSample } from "./explorer.js";
import { accept, refuse, showReference } from "./fields.js";
import { link } from "./link.js";
import { drawPictures, showBounds, showFair, showProgram, showResults, showSplit } from "./results.js";
import { fail } from "./status.js";
import { changeView, currentView, pending, setPending } from "./view_state.js";

let worker = null;
// A test may set a shorter bound before the page's scripts run.
export const BOUND_SECONDS = Number(window.IntegrateTimeBound) > 0 ? Number(window.IntegrateTimeBound) : 30;
let outstanding = 0; // messages the worker has yet to answer
let deadline = null; // the timer of the bound, while any is outstanding
let lastAsked = null; // the explorer's last sample or adaptive run asked for
export const busy = () => outstanding > 0;

// From a file, browsers neither start a worker nor fetch a module: the
// page in one file (offline_files.js) carries both inside itself, and this
// page, opened from a file, points to it.
export const OFFLINE = window.IntegrateOffline || null;
export const FROM_FILE = location.protocol === "file:" && OFFLINE === null;
const offlineLink = document.createElement("a");
offlineLink.href = "integrate-offline.html";
offlineLink.textContent = "integrate-offline.html";
export const SERVE = ["Opened from a file, this page cannot run the program's code: browsers let no page start a " +
  "worker or fetch its WebAssembly from file://. The files below are as the program wrote them. To run the " +
  "methods, the explorer and your own functions, open ", offlineLink, ", the page in one file beside this one, " +
  "which works from a file; or serve this folder: run ", "python3 -m http.server 8000", " in it, then open ",
"http://localhost:8000/", "."];

export function ask(message) {
  if (worker === null) {
    worker = new Worker(OFFLINE ? OFFLINE.workerUrl() : "typed_worker.js");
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
  lastAsked = message.problem ? lastAsked : message;
  worker.postMessage(message);
}

// Whether what the explorer would ask of view, { sample } or { adaptive },
// is not to be computed: all of view, where its bound stopped f's own
// computation; else only what was being computed when it stopped. The
// rest is asked again of a new worker, which the message's text sets.
export function stoppedHere(view, asked) {
  if (!view.stopped) {
    return false;
  }
  const stopped = view.stoppedAsk;
  return stopped === null || JSON.stringify(stopped.sample ?? stopped.adaptive) === JSON.stringify(asked.sample ?? asked.adaptive);
}

// The bound counts again from now: where f is read, not from the loading
// of the module.
export function restartBound() {
  clearTimeout(deadline);
  deadline = setTimeout(stopAtBound, BOUND_SECONDS * 1000);
}

// Ends the worker and whatever it was computing.
export function stopWorker() {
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
  if (pending() !== null) {
    const { how } = pending();
    setPending(null);
    if (how === "none") {
      showProgram("none");
      link("replace");
    } else if (currentView().typed) {
      ask({ id: currentView().id, problem: currentView().text }); // for the explorer of the function shown
    }
    fail("Stopped at " + bound + ": f(x), from and to were not even read. " +
      (how === "none" ? "The program's integral is shown." : "The function shown is still the one before."));
    return;
  }
  const view = currentView();
  if (!view.typed) {
    // For the program's integral the worker computes what needs balls or a
    // table: asked again, it starts anew.
    fail("Stopped at " + bound + ": the Gauss\u2013Legendre rule, table or Romberg stop asked for the program's integral " +
      "was not computed. Ask again to start it anew.");
    return;
  }
  const why = "the computation stopped at " + bound;
  const missed = [];
  // f's own computation done, what stopped was the explorer's last ask.
  changeView(view, { stopped: why, stoppedAsk: view.split !== null && lastAsked !== null && lastAsked.id === view.id
    ? { sample: lastAsked.sample, adaptive: lastAsked.adaptive } : null });
  if (view.problem === null) {
    showReference({ refused: why + "." });
    missed.push("the integral");
  }
  if (view.files === null) {
    const files = Object.fromEntries([1, 2, 3, 4].map((m) => [m, { refused: "The c" + why.slice(5) + "." }]));
    showResults({ files, stop: null, errors: render.sweepErrors(files) });
    missed.push("the four methods");
  }
  if (view.fair === null && arrived("fair") !== null) {
    showFair(arrived("fair").FAIR_SERIES.map((series) => ({ key: series.key, refused: why })));
    missed.push("the other rules of the fair comparison");
  }
  if (view.split === null) {
    showSplit(render.trustedSplit({ refused: why }, 0));
    missed.push("each error taken apart");
  }
  if (view.errors) {
    drawPictures(); // at once: nothing more will come
  }
  explore();
  missed.push(view.stoppedAsk === null ? "the explorer's rules" : "the explorer's last value asked for");
  fail("Stopped at " + bound + ": " + missed.slice(0, -1).join(", ") + (missed.length > 1 ? " and " : "") +
    missed[missed.length - 1] + " were not computed for f(x) = " + view.text.f + ".");
}

function receive(message) {
  if (message.failed !== undefined) {
    stopWorker();
    fail("The computation for your function could not be loaded (" + message.failed + ").");
    return;
  }
  if (message.refused || message.split || message.sample || message.adaptive || message.skipped || message.data ||
    message.dataSample || message.romberg || message.orders) {
    answered();
  }
  if (pending() !== null && message.id === pending().id) {
    if (message.refused) {
      refuse(message.refused);
    } else if (message.curve) {
      accept(message.curve, message.tree);
    }
    return;
  }
  // For the program's integral, the worker answers for Gauss-Legendre's
  // samples and measured data alone.
  if (message.id !== currentView().id ||
    (!currentView().typed && !message.sample && !message.orders && !message.data && !message.dataSample)) {
    return; // about a function no longer shown
  }
  if (message.bounds) {
    showBounds(message.bounds);
  } else if (message.reference !== undefined) {
    showReference(message.reference, message.roundedEnds);
  } else if (message.results) {
    showResults(message.results);
  } else if (message.split) {
    showSplit(message.split);
  } else if (message.sample) {
    showSample(message.sample);
  } else if (message.fair) {
    showFair(message.fair);
  } else if (message.adaptive) {
    arrived("adaptive").showAdaptive(message.adaptive);
  } else if (message.data) {
    arrived("data").showData(message.data);
  } else if (message.dataSample) {
    arrived("data").showSampled(message.dataSample);
  } else if (message.orders) {
    showOrders(message.orders);
  } else if (message.romberg) {
    arrived("romberg").showRomberg(message.romberg);
  }
}
