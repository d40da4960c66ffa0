// The browser test's checks of a typed f at its limits: functions that are
// not finite where the rules or the integral need them, and intervals near
// the largest doubles, each leave the console free of errors, put no value
// that is not finite into a picture or the text, show "not computed" with a
// reason in the tables of a rule that could not run (never the pending
// mark), and name the true cause; Romberg's stop says the last entry's true
// error, and why where neighbours agreed without accuracy (sqrt(x)), none
// where they agreed with it (exp(x)), or where
// the integral is 0 (sin(50x) on [0, pi]), with the percent column in view
// at 1280 px; a new f ends the worker still busy with the last one; a
// computation that passes its time bound (shortened here to 2 s) is stopped,
// and the page says what was not computed; the hint under f(x), the kink
// preset and the one claim of digits.
"use strict";

const { expect, openPage, settle, click, wholeText } = require("./harness.js");

// A 903-character f that takes seconds in any arithmetic: 176 sines and
// cosines a value, and 1e12 (sqrt(x) - 2/3), whose Romberg entries never
// agree within 1e-9, so that Romberg takes its 2^19 values at its row limit.
const nested = (name) => name.repeat(88) + "x" + ")".repeat(88);
const SLOW_F = "1e12*(sqrt(x)-2/3)+" + nested("sin(") + "+" + nested("cos(");
const link = (home, f, a, b) => home + "?f=" + encodeURIComponent(f) + "&a=" + encodeURIComponent(a) +
  "&b=" + encodeURIComponent(b);
const reached = (page, mark) => settle(page, mark, (mark) => performance.getEntriesByName(mark).length > 0, mark);

// What the page shows that must never be a value that is not finite, and
// the tables' cells.
const shownState = async (page) => Object.assign(await page.evaluate(() => {
  const attributes = [];
  for (const element of document.querySelectorAll("svg *")) {
    for (const attribute of element.attributes) {
      if (/NaN|Infinity/.test(attribute.value)) {
        attributes.push(element.tagName + " " + attribute.name + "=" + attribute.value.slice(0, 30));
      }
    }
  }
  const cells = (selector) => Array.from(document.querySelectorAll(selector), (cell) => cell.textContent);
  return {
    attributes,
    pending: cells("#orders td, #errors td, #romberg td").filter((text) => text === "\u2026").length,
    refused: Object.fromEntries(["midpoint", "trapezoid", "simpson"].map((key) => [key,
      cells("#orders table[data-series=" + key + "] td.refused").join(" ")])),
    errorsRefused: cells("#errors td.refused"),
    summary: cells("#split-summary li"),
    file: document.querySelector("#file-1 .refusal:not([hidden])")?.textContent || "",
    explorer: document.getElementById("geometry-note").textContent,
    status: document.getElementById("status").textContent,
    note: document.getElementById("typed-note").textContent,
    stop: document.getElementById("romberg-stop").textContent,
    b: document.getElementById("b-message").textContent,
  };
}), { words: ((await wholeText(page, "header, main")).match(/.{0,40}\b(NaN|Infinity|undefined|null)\b.{0,20}/) || [""])[0] });

async function typedLimits(browser, home) {
  const { page, errors } = await openPage(browser, null, { instrumented: true });

  // Values that are not finite, and intervals near the largest doubles:
  // each computed, or its rules refused for their own cause.
  const hostile = [
    { f: "1/0", a: "0", b: "1", cause: /f is \+∞ at x = [0-9.]+, where the .* needs it/ },
    { f: "1/x", a: "-1", b: "1", cause: /f is \+∞ at x = 0, where the .* needs it/ },
    { f: "sqrt(-1)", a: "0", b: "1", cause: /f is not a number at x = [0-9.]+, where the .* needs it/ },
    { f: "1/(x-0.5)", a: "0", b: "1", cause: /f is \+∞ at x = 0\.5, where the .* needs it/ },
    { f: "x", a: "0", b: "1e308", cause: /overflows at n = 2: f's values, summed and times the interval's length/ },
    { f: "x", a: "1e308", b: "1.5e308", cause: /overflows at n = 2\b/ },
    { f: "1", a: "0", b: "3e304", cause: /trapezoidal rule overflows at n = 4096\b/ },
  ];
  for (const c of hostile) {
    const label = c.f + " on [" + c.a + ", " + c.b + "]";
    await page.goto(link(home, c.f, c.a, c.b), { waitUntil: "load" });
    await reached(page, "typed-split");
    const state = await shownState(page);
    expect(state.attributes.length === 0 && state.words === "",
      label + ": no value that is not finite in a picture or the text: " + state.attributes.slice(0, 3) + " " + state.words);
    expect(state.pending === 0, label + ": no pending mark in a table once everything is computed: " + state.pending);
    expect(state.b === "", label + ": the interval is not refused: " + state.b);
    // Each rule that could not run says why in its tables: its table of
    // orders, and one cell across its columns of the table of every error.
    const refused = Object.values(state.refused).filter((text) => text !== "");
    expect(refused.some((text) => c.cause.test(text)) && refused.every((text) => /^not computed: ./.test(text)),
      label + ": the tables of orders say which rule was not computed, and why: " + refused.join(" | "));
    expect(state.errorsRefused.length === refused.length && state.errorsRefused.every((text) => /^not computed: ./.test(text)),
      label + ": the table of every error says so once a rule: " + state.errorsRefused.join(" | "));
    expect(state.file === "" || /was not written: ./.test(state.file), label + ": the file shown says why: " + state.file);
  }
  // With no integral to measure against, the explorer's rule still runs
  // where f is finite at its nodes: the mid-point rule at n = 8 on 1/(x - 0.5)
  // takes f at 1/8, 3/8, 5/8 and 7/8, whose values cancel in pairs, to 0
  // but for rounding.
  await page.goto(link(home, "1/(x-0.5)", "0", "1"), { waitUntil: "load" });
  await reached(page, "typed-split");
  await settle(page, "the explorer's value without a reference", () => document.getElementById("rule-value").dataset.n === "8");
  const unmeasured = await page.evaluate(() => ({ value: document.getElementById("rule-value").textContent,
    error: document.getElementById("rule-error").textContent, note: document.getElementById("geometry-note").textContent }));
  expect(/^-?0\.0{8}$/.test(unmeasured.value) && unmeasured.error === "\u2014" &&
    /^Its error is not computed: f is \+∞ at x = 0\.5/.test(unmeasured.note),
    "1/(x-0.5) on [0, 1]: the explorer's mid-point value, and why it has no error: " + JSON.stringify(unmeasured));
  // x/(exp(x) - 1) is 0/0 at 0: its integral proven, and the trapezoid at
  // n = 8 takes f's limit there, 1, and says so.
  await page.goto(link(home, "x/(exp(x)-1)", "0", "1") + "&rule=2", { waitUntil: "load" });
  await reached(page, "typed-split");
  await settle(page, "the trapezoid where f is 0/0", () => document.getElementById("rule-value").dataset.n === "8");
  const removable = await page.evaluate(() => ({ value: document.getElementById("rule-value").textContent,
    error: document.getElementById("rule-error").textContent, note: document.getElementById("geometry-note").textContent,
    integral: document.getElementById("typed-note").textContent }));
  expect(/^0\.777\d{5}$/.test(removable.value) && /^\d\.\d{8}$/.test(removable.error) &&
    /At x = 0, f is 0\/0 in doubles: its limit there, 1, is taken as its value\./.test(removable.note) &&
    /^The integral over the interval as typed\. Proven to 40 significant digits/.test(removable.integral),
  "x/(exp(x)-1) on [0, 1]: proven, and the trapezoid takes f's limit at 0: " + JSON.stringify(removable));
  // An interval whose length is beyond the doubles: refused for that.
  await page.goto(link(home, "x", "-1e308", "1e308"), { waitUntil: "load" });
  await reached(page, "typed-refused");
  const tooLong = await shownState(page);
  expect(/too long for doubles/.test(tooLong.b) && !/narrow/.test(tooLong.b),
    "x on [-1e308, 1e308]: refused as too long for doubles: " + tooLong.b);
  // An end at infinity: refused, with the same integral over [0, 1]
  // offered, which integrates to 1: proven but for its ends, where no ball
  // bounds f at t = 1.
  await page.goto(link(home, "exp(-x)", "0", "inf"), { waitUntil: "load" });
  await reached(page, "typed-refused");
  const infinite = await shownState(page);
  expect(/need a finite interval/.test(infinite.b) && /x = a \+ t\/\(1 \u2212 t\)/.test(infinite.b),
    "exp(-x) on [0, inf]: refused for its infinite end, with the change of variable: " + infinite.b);
  await click(page, "#b-message button.instead");
  await reached(page, "typed-ready");
  const mapped = await page.evaluate(() => ({ f: document.getElementById("field-f").value,
    integral: document.getElementById("typed-integral").textContent }));
  expect(mapped.f === "(exp(-(x/(1-x))))/(1-x)^2" && /^= 1\.0{39} \(estimated, not proven\)$/.test(mapped.integral),
    "exp(-x) on [0, inf]: the integral offered instead is 1 to 40 digits, estimated at its end: " + JSON.stringify(mapped));
  // It says what it stands for, and every rule runs: at t = 1 they take
  // f's value as t nears 1, 0. That value is estimated, so the errors of
  // the rules that take it are not taken apart, and none is called exact.
  await reached(page, "typed-split");
  const ran = await shownState(page);
  const unproven = /^not computed: rounding \u00f7 truncation, f's value at x = 1, where .* rule needs it, is not proven/;
  expect(/^It stands for the integral of f\(x\) = exp\(-x\) from 0 to inf, which the page offered it for: The rules need/
    .test(ran.note) && ran.refused.midpoint === "" && unproven.test(ran.refused.trapezoid) && unproven.test(ran.refused.simpson) &&
    !ran.summary.some((text) => /exact/.test(text)),
  "exp(-x) on [0, inf], mapped: its note says what it stands for, every rule runs, and only the mid-point rule's error is " +
    "taken apart: " + JSON.stringify([ran.note.slice(0, 200), ran.refused, ran.summary]));
  expect(errors.length === 0, "values not finite and huge intervals: no console error and no breach of the page's policy: " +
    errors.join("; "));

  // Romberg's stop: the last entry's true error beside the tolerance met,
  // and why, where that error is beyond the tolerance.
  await page.goto(link(home, "sqrt(x)", "0", "1"), { waitUntil: "load" });
  await reached(page, "typed-ready");
  let state = await shownState(page);
  const error = Number((/true error, integral \u2212 entry, is ([^ ]+?)\.(\s|$)/.exec(state.stop) || [])[1]
    ?.replace("\u2212", "-"));
  // The last entry's error from the file's percent column, against 2/3.
  const percent = await page.evaluate(() => Number(Array.from(document.querySelectorAll("#romberg td.percent")).pop().textContent));
  expect(/met the tolerance/.test(state.stop) && Math.abs(error) > 1e-9 &&
    Math.abs(Math.abs(error) / (2 / 3) * 100 / percent - 1) < 0.01,
  "sqrt(x): Romberg's stop gives the last entry's true error, as its percent error says: " + state.stop + " (" + percent + " %)");
  expect(/not accuracy/.test(state.stop) && /powers of h\u00b2/.test(state.stop) && /here no bound of f\u2033 is proven near x = 0\./.test(state.stop),
    "sqrt(x): Romberg's stop says why the tolerance met is not the error: " + state.stop);
  // Its errors fall as n^-1.5: each dashed line is named the slope for a
  // smooth f, c/n^p, its power raised, not negated.
  await reached(page, "typed-split");
  const slopes = await page.evaluate(() => ({ note: document.getElementById("guides-note").innerHTML,
    titles: Array.from(document.querySelectorAll("#convergence .guide title"), (title) => title.textContent) }));
  expect(/slope for a smooth f, c\/n<sup>p<\/sup>/.test(slopes.note) && !/\/n<sup>\u2212/.test(slopes.note) &&
    slopes.titles.length === 3 && slopes.titles.every((title) => /slope for a smooth f/.test(title)),
  "sqrt(x): the dashed lines are named the slope for a smooth f: " + slopes.note + " | " + slopes.titles);
  // exp(x) on [0, 1]: the last entry far better than the tolerance and than
  // any of Simpson's.
  await page.goto(link(home, "exp(x)", "0", "1"), { waitUntil: "load" });
  await reached(page, "typed-ready");
  state = await shownState(page);
  expect(/met the tolerance/.test(state.stop) && /true error/.test(state.stop) && !/not accuracy/.test(state.stop) &&
    !/means nothing/.test(state.stop), "exp(x): Romberg's stop gives its true error and no warning: " + state.stop);
  await page.goto(link(home, "sin(50*x)", "0", "pi"), { waitUntil: "load" });
  await reached(page, "typed-ready");
  state = await shownState(page);
  expect(/percent error[^.]*means nothing/.test(state.stop) && /absolute error/.test(state.stop),
    "sin(50x) on [0, pi], whose integral is 0: the percent error means nothing, and the absolute error is shown: " + state.stop);
  // cos x over a period: neighbours of row 3 agree, at an entry 2 pi / 45
  // off; the trapezoid is exact from n = 2, for f' is 0 at both ends, and
  // no derivative of cos is unbounded.
  await page.goto(link(home, "cos(x)", "0", "2*pi"), { waitUntil: "load" });
  await reached(page, "typed-ready");
  await settle(page, "cos x's Romberg stop with its reason", () => /f\u2032\(b\) = f\u2032\(a\)/.test(
    document.getElementById("romberg-stop").textContent));
  state = await shownState(page);
  expect(/not accuracy/.test(state.stop) && /periodic/.test(state.stop) && !/no bound/.test(state.stop) &&
    /integral \u2212 entry, is \u22121\.40e\u22121\./.test(state.stop),
  "cos(x) on [0, 2 pi]: Romberg's stop blames the vanishing h\u00b2 term, not f's derivatives: " + state.stop);
  // At the row limit, 20 rows: the percent column in view without
  // scrolling sideways.
  await page.goto(link(home, "1e12*(sqrt(x)-2/3)+1", "0", "1"), { waitUntil: "load" });
  await reached(page, "typed-ready");
  await page.focus("#methods button[data-method='4']");
  await page.keyboard.press("Enter");
  const column = await page.evaluate(() => {
    const scroller = document.querySelector("#romberg").closest(".table-scroll").getBoundingClientRect();
    const cells = Array.from(document.querySelectorAll("#romberg .percent"), (cell) => cell.getBoundingClientRect());
    return { rows: document.querySelectorAll("#romberg tbody tr").length, stop: document.getElementById("romberg-stop").textContent,
      inView: cells.every((cell) => cell.width > 0 && cell.left >= scroller.left - 0.5 && cell.right <= scroller.right + 0.5 &&
        cell.right <= document.documentElement.clientWidth), page: document.documentElement.scrollWidth <= innerWidth };
  });
  expect(column.rows === 20 && /stopped at row 20, its limit/.test(column.stop),
    "Romberg stops at row 20 at the latest: " + column.rows + " rows; " + column.stop);
  expect(column.inView && column.page, "at 1280 px the Romberg percent column is in view without scrolling sideways");

  // A new f ends the worker still busy with the last one.
  await page.goto(link(home, SLOW_F, "0", "1"), { waitUntil: "load" });
  await reached(page, "typed-curve");
  await click(page, "#presets button[data-f='4/(1+x^2)']");
  await settle(page, "4/(1+x^2) after a slow f", () => /^Ready/.test(document.getElementById("status").textContent) &&
    document.getElementById("field-f").value === "4/(1+x^2)" && document.querySelector("#typed-f math mfrac") !== null);
  const workers = await page.evaluate(() => window.__test.workers);
  const integral = await page.evaluate(() => document.getElementById("typed-integral").textContent);
  expect(workers.ended >= 1 && workers.started >= 2 && /^= 3\.14159265358979323846/.test(integral),
    "a new f ends the worker busy with the slow one, and is computed in a new one: " + JSON.stringify(workers) + " " + integral);
  // Back to the program's integral: nothing is left running.
  await page.goto(link(home, SLOW_F, "0", "1"), { waitUntil: "load" });
  await reached(page, "typed-curve");
  await click(page, "#presets button[data-a='0'][data-b='0.8']");
  const left = await page.evaluate(() => window.__test.workers);
  expect(left.ended === left.started, "the program's integral chosen ends a typed f's computation: " + JSON.stringify(left));
  expect(errors.length === 0, "Romberg's stop and a worker ended: no console error and no breach of the page's policy: " +
    errors.join("; "));
  await page.close();

  // A computation past its bound, here 2 s: stopped, and the page says what
  // was not computed, in the tables too.
  const { page: bounded, errors: boundErrors } = await openPage(browser, null, { instrumented: true });
  await bounded.evaluateOnNewDocument(() => { window.IntegrateTimeBound = 2; });
  await bounded.goto(link(home, SLOW_F, "0", "1"), { waitUntil: "load" });
  await reached(bounded, "typed-stopped");
  const stopped = await shownState(bounded);
  const stoppedWorkers = await bounded.evaluate(() => window.__test.workers);
  // What was not yet computed at 2 s depends on the machine; the errors
  // taken apart come last, and are among it.
  const missed = (/^Stopped at the bound of 2 s on one computation: (.*) were not computed/.exec(stopped.status) || [])[1] || "";
  expect(/each error taken apart/.test(missed), "a slow f is stopped at the bound, and the page says what was not computed: " +
    stopped.status);
  const bound = /not computed: .*bound of 2 s/i;
  expect(stopped.summary.length === 3 && stopped.summary.every((text) => bound.test(text)) && bound.test(stopped.explorer),
    "a stopped f: its errors taken apart and the explorer say not computed, and why: " + stopped.summary + " | " + stopped.explorer);
  expect(!/the integral/.test(missed) || /bound of 2 s/.test(stopped.note), "a stopped f: the integral says why: " + stopped.note);
  expect(!/the four methods/.test(missed) || Object.values(stopped.refused).every((text) => bound.test(text)),
    "a stopped f: the methods' tables say why: " + JSON.stringify(stopped.refused));
  expect(stopped.pending === 0, "a stopped f: nothing is left pending: " + stopped.pending);
  expect(stoppedWorkers.ended === stoppedWorkers.started, "a stopped f's worker is ended: " + JSON.stringify(stoppedWorkers));
  expect(stopped.attributes.length === 0 && stopped.words === "", "a stopped f: nothing not finite shown: " + stopped.words);

  // The page's words: the hint under f(x) in characters the reader takes,
  // the kink away from 1/3, and one claim of digits.
  const words = await bounded.evaluate(() => ({ hint: document.getElementById("f-message").dataset.hint ||
    document.getElementById("f-message").textContent, kink: Array.from(document.querySelectorAll("#presets button"),
    (button) => button.dataset.f).filter((f) => f.startsWith("abs")),
    text: document.querySelector("meta[name=description]").content }));
  words.text += " " + (await wholeText(bounded, "body"));
  expect(/^[A-Za-z0-9 +\-*/^().]+$/.test(words.hint), "the hint under f(x) holds only characters the reader takes: " + words.hint);
  expect(words.kink.join() === "abs(x-0.3)", "the kink preset is |x - 0.3|: " + words.kink);
  const claims = words.text.match(/[^.]{0,30}\b\d+[- ]digits?\b[^.]{0,10}/g) || [];
  expect(claims.every((claim) => /up to 40 digits/.test(claim)), "one claim of digits, up to 40: " + claims.join(" | "));
  await bounded.goto(home, { waitUntil: "load" });
  const programText = await wholeText(bounded, "body");
  const terms = await bounded.evaluate(() => document.getElementById("guides-note").innerHTML);
  expect(/mid-point 5\.12\/n<sup>2<\/sup>, trapezoidal 2\.56\/n<sup>2<\/sup>, Simpson 4\.37\/n<sup>4<\/sup>/.test(terms),
    "the program's leading terms are written c/n^p: " + terms);
  const programClaims = programText.match(/[^.]{0,30}\b\d+[- ]digits?\b[^.]{0,10}/g) || [];
  expect(programClaims.every((claim) => /up to 40 digits/.test(claim)),
    "the program's page: one claim of digits, up to 40: " + programClaims.join(" | "));
  expect(boundErrors.length === 0, "a computation stopped at its bound: no console error and no breach of the page's policy: " +
    boundErrors.join("; "));
  await bounded.close();
}

module.exports = { typedLimits };
