// The one reader of what the page's two modules answer: each answer is one
// JSON value (web/entry/entry_text.hpp), an object of the answer's fields,
// or { refused } with its cause in words. The page, its worker, the build
// step and the tests all ask their modules through ask() here, and pass on
// the objects it gives.

// JSON holds no infinity or NaN: the modules write them by these names.
const NOT_FINITE = new Map([["Infinity", Infinity], ["-Infinity", -Infinity], ["NaN", NaN]]);

function decode(text) {
  return JSON.parse(text, (key, value) => (typeof value === "string" && NOT_FINITE.has(value) ? NOT_FINITE.get(value)
    : value));
}

// The answer of module's function name to arguments of the given ccall
// types; ask() for numbers alone.
function askWith(module, name, types, args) {
  return decode(module.ccall(name, "string", types, args));
}

function ask(module, name, ...numbers) {
  return askWith(module, name, numbers.map(() => "number"), numbers);
}

export { decode, ask, askWith };
