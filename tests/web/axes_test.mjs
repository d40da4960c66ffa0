// The pictures' axes under Node.js, for f of any finite size (web/builders/geometry.js
// ticks, web/builders/render.js decades): a table of hostile values, up to the
// largest double, subnormals, all equal, and not finite, each scale checked
// for its properties: every number finite and in order, a handful of ticks,
// and f's finite values covered. Then whole pictures of such values, each
// coordinate finite.
import * as geometry from "../../web/builders/geometry.js";
import * as render from "../../web/builders/render.js";
import { failures, expect } from "./harness.js";

const MAX = Number.MAX_VALUE; // 1.7976931348623157e308
const ascending = (values) => values.every((v, i) => i === 0 || v > values[i - 1]);
// f at the picture's 321 points across [a, b].
const curve = (f, a, b) => Array.from({ length: 321 }, (_, i) => f(a + ((b - a) / 320) * i));

// A few hundred doubles of every size and sign, the same at every run.
let seed = 12345;
const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
const anySize = () => (random() < 0.5 ? -1 : 1) * random() * 10 ** Math.floor(random() * 632 - 323);

const hostile = [
  ["f = x on [1e308, 1.7e308]", curve((x) => x, 1e308, 1.7e308)],
  ["f = 1e308 x on [0, 10], past the largest double from x = 1.8", curve((x) => 1e308 * x, 0, 10)],
  ["the largest doubles, both signs", [MAX, -MAX]], ["the largest double", [MAX, MAX]], ["its negative", [-MAX]],
  ["the least subnormal", [5e-324]], ["subnormals of both signs", [-5e-324, 5e-324, 1e-310]],
  ["doubles just above the subnormals", [1e-307, 3e-307]], ["all zero", [0, 0, 0]], ["all equal", [3, 3, 3]],
  ["all equal and negative", [-7e300, -7e300]], ["none finite", [NaN, Infinity, -Infinity]], ["none", []],
  ["finite among NaN and infinities", [NaN, -Infinity, 2.5, Infinity, -1.9e-3]], ["the sizes of CSV's numbers", [-1.9e-3, 0, 1e308]],
  ["an ordinary f", curve(Math.sin, 0, 3)],
  ...Array.from({ length: 40 }, (_, k) => ["random doubles of every size, set " + k, Array.from({ length: 1 + (k % 7) }, anySize)]),
];
for (const [name, ys] of hostile) {
  let scale;
  try {
    scale = geometry.ticks(ys);
  } catch (error) {
    expect(false, name + ": the scale is built: " + error.message);
    continue;
  }
  const { low, high, values } = scale;
  const finite = ys.filter(Number.isFinite);
  const all = [low, high, ...values];
  expect(all.every(Number.isFinite) && low < high && ascending(values) && values.length >= 2 && values.length <= 12 &&
    low <= values[0] && values[values.length - 1] <= high && low <= 0 && high >= 0 && finite.every((y) => y >= low && y <= high),
  name + ": a finite, ordered scale of at most 12 ticks with 0 and f's finite values in it: " + JSON.stringify(scale));
}

// The error axis's decades, for errors 10^e: from 10^-24 at least, covering
// 10^-16 to 1 and the errors, a handful of grid lines and labels.
const decadeCases = [[], [-323.3], [308.25], [-323.3, 308.25], [0], [-16, 0], [-30, -20], [-5, 40], [-12, 60], [100, 200],
  ...Array.from({ length: 20 }, () => Array.from({ length: 3 }, () => random() * 632 - 323))];
for (const exponents of decadeCases) {
  const { range, grid } = render.decades(exponents);
  const lines = [];
  for (let e = grid * Math.ceil(range[0] / grid); e <= range[1]; e += grid) {
    lines.push(e);
  }
  const labels = lines.filter((e) => e % (2 * grid) === 0);
  const least = Math.max(-24, Math.min(-16, ...exponents));
  const most = Math.max(0, ...exponents);
  expect(range.every(Number.isFinite) && range[0] >= -24 && range[0] <= least && range[1] >= most && lines.length <= 15 &&
    labels.length >= 2 && labels.length <= 8, "the decades for errors 10^" + JSON.stringify(exponents) + ": " +
    JSON.stringify({ range, grid, lines: lines.length, labels: labels.length }));
}

// Whole pictures of such values: every number written finite, and the
// picture's place of each of f's points within its 360 x 240 box.
const numbers = (svg) => (svg.match(/-?[\d.]+(e[-+]?\d+)?|NaN|Infinity/g) || []).map(Number);
for (const [name, a, b, f] of [["f = x on [1e308, 1.7e308]", 1e308, 1.7e308, (x) => x],
  ["f = 1e308 x on [0, 10]", 0, 10, (x) => 1e308 * x], ["f = 1.7e308 sin x on [0, 7]", 0, 7, (x) => 1.7e308 * Math.sin(x)],
  ["f = 1e-320 on [0, 1]", 0, 1, () => 1e-320]]) {
  const ys = curve(f, a, b);
  for (const [kind, svg] of [["f's picture", geometry.geometrySvg({ a, b, ys, rule: 1, n: null, nodes: null })],
    ["adaptive Simpson's picture", geometry.adaptiveSvg({ a, b, ys, pieces: [[a, b]] })]]) {
    const points = (svg.match(/points="([^"]*)"/g) || []).join(" ");
    expect(!/NaN|Infinity/.test(svg) && numbers(points).every((v) => v >= -1 && v <= 361) && points !== "",
      name + ", " + kind + ": every place finite and f inside the box: " + svg.slice(0, 300));
  }
}
// The pictures of errors, for errors of 10^308 and a leading term so small
// that its guide underflows to 0.
const tiny = [2, 4, 8, 16].map((n) => ({ n, truncation: 5e-324, rounding: 1e308 }));
const split = Object.fromEntries(render.RULES.map((rule) => [rule.key, { rows: tiny }]));
const errors = Object.fromEntries(render.RULES.map((rule) => [rule.key, tiny.map(({ n }) => ({ n, printed: "1e+308", value: -1e308 }))]));
for (const [kind, svg] of [["the convergence picture", render.convergenceSvg(errors, "midpoint", render.typedProblem(0, 1, 1e308), "n",
  split, null, null)], ["the split picture", render.splitSvg(split, "midpoint", "n")]]) {
  const labels = (svg.match(/class="y-tick"/g) || []).length;
  expect(!/NaN|Infinity/.test(svg) && labels >= 2 && labels <= 8, kind + ": every place finite, " + labels +
    " labels on the error axis");
}

console.log(failures.length ? failures.length + " failed" : "the pictures' axes hold for values of any size");
process.exit(failures.length ? 1 : 0);
