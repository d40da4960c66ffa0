// Sets the typed module's problem to f, a and b as typed, shared by the
// worker, the build step and the tests under Node.js. Each text crosses as
// its UTF-8 bytes with their count, so that a zero byte in it is refused by
// the module's reader rather than ending the text, and a lone surrogate as
// the three bytes of its code point, so that the reader names it; and no
// more than one UTF-16 unit past the reader's limit, so that a text of any
// length is refused as too long without being copied whole.
import { askWith } from "./answers.js";

// The bytes of text's first `most` UTF-16 units.
function bytesOf(text, most) {
  const cut = text.slice(0, most);
  const bytes = [];
  for (let i = 0; i < cut.length; i++) {
    let code = cut.charCodeAt(i);
    const low = i + 1 < cut.length ? cut.charCodeAt(i + 1) : 0;
    if (code >= 0xd800 && code <= 0xdbff && low >= 0xdc00 && low <= 0xdfff) {
      code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
      i++;
    }
    if (code < 0x80) {
      bytes.push(code);
    } else if (code < 0x800) {
      bytes.push(0xc0 | (code >> 6), 0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
      bytes.push(0xe0 | (code >> 12), 0x80 | ((code >> 6) & 0x3f), 0x80 | (code & 0x3f));
    } else {
      bytes.push(0xf0 | (code >> 18), 0x80 | ((code >> 12) & 0x3f), 0x80 | ((code >> 6) & 0x3f), 0x80 | (code & 0x3f));
    }
  }
  return Uint8Array.from(bytes);
}

// The module's answer: { refused, field } with field "f", "a" or "b", or,
// once f, a and b are its problem, { lower, upper, roundedEnds }.
function set(module, { f, a, b }) {
  const most = module.ccall("typed_longest_text", "number", [], []) + 1;
  const typed = [f, a, b].map((text) => bytesOf(String(text), most));
  return askWith(module, "typed_problem", ["array", "number", "array", "number", "array", "number"],
    typed.flatMap((bytes) => [bytes, bytes.length]));
}

export { bytesOf, set };
