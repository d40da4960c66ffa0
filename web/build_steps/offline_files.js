// The page in one file (integrate-offline.html, written by offline_page.js)
// carries the scripts the served page loads later and both modules inside
// itself: opened from a file, a page may neither fetch a file nor start a
// worker from one. This hands them out: a script run in place, a module's
// code unpacked (stored gzip-compressed in base64, unpacked by the
// browser's own DecompressionStream), and the typed f's worker started from
// a Blob that holds its scripts and its module. Only the single file runs
// this; the served page fetches its files.
"use strict";

(function () {
  const files = JSON.parse(document.getElementById("offline-files").textContent);
  // The page's first scripts are in it as they are; the rest in the list.
  const text = (name) => files.scripts[name] ?? document.querySelector('script[data-file="' + name + '"]').textContent;

  // Written so that the worker's Blob can hold it too, as its own text.
  function unpack(base64) {
    const binary = atob(base64);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) {
      bytes[i] = binary.charCodeAt(i);
    }
    return new Response(new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"))).arrayBuffer();
  }

  let workerUrl = null;
  window.IntegrateOffline = {
    // Runs a script of the page's, as loading it would.
    run(name) {
      const script = document.createElement("script");
      script.textContent = text(name);
      document.head.appendChild(script);
    },
    // A module's code, for its factory's wasmBinary.
    wasm: (name) => unpack(files.wasm[name]),
    // The typed f's worker: typed_worker.js (bundled with the builders it
    // imports) after the module's script, which it would import, with the
    // module's code at hand (typed_worker.js reads self.IntegrateOffline).
    workerUrl() {
      if (workerUrl === null) {
        const source = ["self.IntegrateOffline = { wasm: () => (" + unpack + ")(" + JSON.stringify(files.wasm["typed.wasm"]) +
          ") };", ...["typed.js", "typed_worker.js"].map(text)];
        workerUrl = URL.createObjectURL(new Blob(source.map((part) => part + "\n"), { type: "text/javascript" }));
      }
      return workerUrl;
    },
  };
})();
