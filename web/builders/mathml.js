// f as mathematics: f's tree as the typed module's reader built it
// (web/problem/syntax_json.hpp), written as MathML, which the browsers draw
// natively, or as one line of text with its signs (π, −, ·, x², √) for a
// picture's title. Only texts that the reader has accepted have a tree;
// anything else is shown as typed. Pure functions, shared by the page and
// the tests under Node.js.

// The names of a node's operands, each an index of an earlier node.
const OPERANDS = ["arg", "arg2", "group", "negate", "positive", "left", "right", "base", "power", "if", "then", "else"];

// The tree of nodes: { number }, { name } (x, pi, e), { call, arg }, and
// for min and max { call, arg, arg2 },
// { negate }, { positive }, { op, left, right } (+ - * /), { base, power },
// { group }, { if, then, else } and its condition { relation, left, right };
// null for no nodes.
function treeOf(nodes) {
  if (!Array.isArray(nodes) || nodes.length === 0) {
    return null;
  }
  const built = [];
  for (const node of nodes) {
    const tree = { ...node };
    for (const name of OPERANDS.filter((operand) => operand in node)) {
      tree[name] = built[node[name]];
    }
    built.push(tree);
  }
  return built[built.length - 1];
}

const bare = (node) => (node.group !== undefined ? bare(node.group) : node);
// A base that needs no parentheses under an exponent.
const atomic = (node) => node.number !== undefined || node.name !== undefined || node.group !== undefined ||
  (node.call !== undefined && node.call !== "sqrt" && node.call !== "cbrt");

// ---- MathML --------------------------------------------------------------

const NAMES = { pi: "\u03c0", e: "e", x: "x" };
const RELATIONS = { "<": "<", "<=": "\u2264", ">": ">", ">=": "\u2265" };
const element = (name, content) => "<" + name + ">" + content + "</" + name + ">";
const mo = (sign) => element("mo", sign);
const parens = (content) => mo("(") + content + mo(")");

function mathml(node) {
  if (node.number !== undefined) {
    const [mantissa, exponent] = node.number.toLowerCase().split("e");
    return exponent === undefined ? element("mn", mantissa)
      : element("mrow", element("mn", mantissa) + mo("\u00d7") + element("msup", element("mn", "10") +
        element("mn", exponent.replace("-", "\u2212").replace("+", ""))));
  }
  if (node.name !== undefined) {
    return element("mi", NAMES[node.name]);
  }
  if (node.group !== undefined) {
    return element("mrow", parens(mathml(node.group)));
  }
  if (node.negate !== undefined) {
    return element("mrow", mo("\u2212") + mathml(node.negate));
  }
  if (node.positive !== undefined) {
    return element("mrow", mo("+") + mathml(node.positive));
  }
  if (node.call !== undefined) {
    const arg = mathml(bare(node.arg));
    if (node.call === "sqrt") {
      return element("msqrt", arg);
    }
    if (node.call === "cbrt") {
      return element("mroot", arg + element("mn", "3"));
    }
    if (node.call === "abs") {
      return element("mrow", mo("|") + arg + mo("|"));
    }
    if (node.arg2 !== undefined) {
      return element("mrow", element("mi", node.call) + mo("\u2061") + parens(arg + mo(",") + mathml(bare(node.arg2))));
    }
    const name = node.call === "log10" ? element("msub", element("mi", "log") + element("mn", "10")) : element("mi", node.call);
    return element("mrow", name + mo("\u2061") + parens(arg));
  }
  if (node.relation !== undefined) {
    const sign = { "<": "&lt;", ">": "&gt;" }[node.relation] ?? RELATIONS[node.relation];
    return element("mrow", mathml(node.left) + mo(sign) + mathml(node.right));
  }
  if (node.if !== undefined) {
    // Cases under one brace: the first value where the condition holds.
    const row = (value, where) => element("mtr", element("mtd", mathml(bare(value))) + element("mtd", where));
    return element("mrow", mo("{") + element("mtable", row(node.then, element("mtext", "if\u00a0") + mathml(node.if)) +
      row(node.else, element("mtext", "otherwise"))));
  }
  if (node.power !== undefined) {
    const base = atomic(node.base) ? mathml(node.base) : element("mrow", parens(mathml(node.base)));
    return element("msup", base + mathml(bare(node.power)));
  }
  if (node.op === "/") {
    return element("mfrac", mathml(bare(node.left)) + mathml(bare(node.right)));
  }
  const sign = { "+": "+", "-": "\u2212", "*": "\u22c5" }[node.op];
  return element("mrow", mathml(node.left) + mo(sign) + mathml(node.right));
}

const MATH = (content) => '<math display="inline" displaystyle="true">' + content + "</math>";

// f, from its nodes, as a <math> element, a sum or difference in
// parentheses (it stands between an integral sign and dx), or null where
// there are no nodes. Standing alone (after "f(x) ="), a sum or difference is one
// <math> a term, with spaces between, where a line may break as
// MathML's own rows do not: a long f fits a phone's width.
function mathmlOf(nodes, alone) {
  const tree = treeOf(nodes);
  if (tree === null) {
    return null;
  }
  const sum = tree.op === "+" || tree.op === "-";
  if (!alone || !sum) {
    return MATH(sum ? element("mrow", parens(mathml(tree))) : mathml(tree));
  }
  const terms = [];
  let node = tree;
  for (; node.op === "+" || node.op === "-"; node = node.left) {
    // A sign that begins a <math> would be drawn as a prefix, close to
    // its term: spaced as between two terms, the space before it the
    // text's own.
    const sign = '<mo lspace="0" rspace="0.2222em">' + (node.op === "+" ? "+" : "\u2212") + "</mo>";
    terms.unshift(MATH(element("mrow", sign + mathml(node.right))));
  }
  return [MATH(mathml(node)), ...terms].join(" ");
}

// ---- One line of text ----------------------------------------------------

const SUPERSCRIPTS = { 0: "\u2070", 1: "\u00b9", 2: "\u00b2", 3: "\u00b3", 4: "\u2074", 5: "\u2075", 6: "\u2076", 7: "\u2077",
  8: "\u2078", 9: "\u2079", "-": "\u207b", x: "\u02e3" };

function line(node) {
  if (node.number !== undefined) {
    return node.number;
  }
  if (node.name !== undefined) {
    return NAMES[node.name];
  }
  if (node.group !== undefined) {
    return "(" + line(node.group) + ")";
  }
  if (node.negate !== undefined) {
    return "\u2212" + line(node.negate);
  }
  if (node.positive !== undefined) {
    return "+" + line(node.positive);
  }
  if (node.call !== undefined) {
    const roots = { sqrt: "\u221a", cbrt: "\u221b" };
    return roots[node.call] !== undefined ? roots[node.call] + "(" + line(bare(node.arg)) + ")"
      : node.call === "abs" ? "|" + line(bare(node.arg)) + "|"
        : node.call + "(" + line(bare(node.arg)) + (node.arg2 !== undefined ? ", " + line(bare(node.arg2)) : "") + ")";
  }
  if (node.relation !== undefined) {
    return line(node.left) + " " + RELATIONS[node.relation] + " " + line(node.right);
  }
  if (node.if !== undefined) {
    return "if(" + line(node.if) + ", " + line(bare(node.then)) + ", " + line(bare(node.else)) + ")";
  }
  if (node.power !== undefined) {
    const base = atomic(node.base) ? line(node.base) : "(" + line(node.base) + ")";
    const exponent = line(bare(node.power)).replace("\u2212", "-");
    return base + (/^-?(\d+|x)$/.test(exponent) ? Array.from(exponent, (c) => SUPERSCRIPTS[c]).join("")
      : "^" + (atomic(node.power) || node.power.number ? line(node.power) : "(" + line(bare(node.power)) + ")"));
  }
  const sign = { "+": " + ", "-": " \u2212 ", "*": "\u00b7", "/": "/" }[node.op];
  return line(node.left) + sign + line(node.right);
}

// f in one line of text, from its nodes, or the text as typed where there
// are none.
function lineOf(nodes, text) {
  const tree = treeOf(nodes);
  return tree === null ? text : line(tree);
}

export { mathmlOf, lineOf };
