// The code that comes after the first view, by name, once it has arrived
// (null until then): the program's module ("module"), and what later.js
// brings (later.js names them): "geometry", the explorer's drawing;
// "explorerWords", its words; "data", the measured data's section;
// "romberg", Romberg to a student's tolerance; "adaptive", adaptive
// Simpson's pieces;
// "bounds", the proven bounds' words; "fair", the fair comparison's other
// rules; "figures", the figures' saving; "mathml", f as mathematics;
// "wideView", the pictures' wide views.
const code = { module: null, geometry: null, explorerWords: null, data: null, romberg: null, adaptive: null, bounds: null,
  fair: null, figures: null, mathml: null, wideView: null };

export const arrived = (name) => code[name];

// Called by app.js alone, as each arrives.
export function arrive(name, what) {
  if (!(name in code)) {
    throw new Error("no such code: " + name);
  }
  code[name] = what;
}
