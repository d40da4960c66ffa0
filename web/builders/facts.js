// The numbers and names the page shares with the C++ behind it, said
// once on this side. The build (build_steps/prerender.js) checks each against the one
// the program's module hands over (shared_facts, web/entry/web_entry.cpp)
// and stops at the first that differs or is missing on either side.
const FACTS = {
  // The program's integral: its interval and the reference value its files
  // measure errors against.
  programLower: 0,
  programUpper: 0.8,
  programReference: 1.64053334,
  // The explorer's largest n: the program's sweeps' last.
  maxN: 8192,
  // The largest n whose nodes the modules list.
  tracedMaxN: 256,
  // Romberg's stop: two neighbouring entries agree within it.
  rombergTolerance: 1e-9,
  // The tolerances adaptive Simpson takes, and the values of f one run may use.
  adaptiveFinestTolerance: 1e-15,
  adaptiveCoarsestTolerance: 1,
  adaptiveMostEvaluations: 1048576,
  // The most points and bytes a table of measured data may have.
  mostDataPoints: 1000,
  mostDataText: 100000,
  // A value that is not finite, as every text of the page and the files names it.
  notANumber: "not a number",
  plusInfinity: "+\u221e",
  minusInfinity: "\u2212\u221e",
};

// A value that is not finite, by its name.
const notFiniteName = (value) => (Number.isNaN(value) ? FACTS.notANumber : value > 0 ? FACTS.plusInfinity : FACTS.minusInfinity);

export { FACTS, notFiniteName };
