// A CSV text read as RFC 4180 says, for the tests: its records, each a list
// of its fields. A field in double quotes may hold commas, line breaks and
// "" for a quote; a quote anywhere else is an error, thrown.
"use strict";

function readCsv(text) {
  const records = [];
  let record = [];
  let field = "";
  let state = "start"; // of a field: "start", "plain", "quoted" or "closed" (after its closing quote)
  const end = () => {
    record.push(field);
    field = "";
    state = "start";
  };
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (state === "quoted") {
      if (c !== '"') {
        field += c;
      } else if (text[i + 1] === '"') {
        field += '"';
        i++;
      } else {
        state = "closed";
      }
    } else if (c === ",") {
      end();
    } else if (c === "\n" || (c === "\r" && text[i + 1] === "\n")) {
      i += c === "\r" ? 1 : 0;
      end();
      records.push(record);
      record = [];
    } else if (c === '"' && state === "start") {
      state = "quoted";
    } else if (c === '"' || state === "closed") {
      throw new Error("not RFC 4180 CSV at character " + i + " of " + JSON.stringify(text));
    } else {
      field += c;
      state = "plain";
    }
  }
  if (state === "quoted") {
    throw new Error("an unclosed quote in " + JSON.stringify(text));
  }
  if (state !== "start" || record.length > 0) {
    end();
    records.push(record);
  }
  return records;
}

module.exports = { readCsv };
