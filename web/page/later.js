// What the page draws and saves with that its first view does not need:
// the explorer's drawing (geometry.js) and words (explorer_words.js), the proven bounds' words
// (bounds.js), the fair comparison's other rules (fair.js), f as
// mathematics (mathml.js), the figures' saving (figures.js) and the
// measured data's section (data.js), Romberg to a student's tolerance
// (romberg_own.js), adaptive Simpson's pieces (adaptive.js) and the
// pictures' wide views (wide_view.js). The build
// bundles it into the site's later.js, which app.js loads after the page
// is shown; it hands each over by its name in arrived.js.
export * as adaptive from "./adaptive.js";
export * as bounds from "../builders/bounds.js";
export * as data from "./data.js";
export * as romberg from "./romberg_own.js";
export * as explorerWords from "../builders/explorer_words.js";
export * as fair from "../builders/fair.js";
export * as figures from "./figures.js";
export * as geometry from "../builders/geometry.js";
export * as mathml from "../builders/mathml.js";
export * as wideView from "./wide_view.js";
