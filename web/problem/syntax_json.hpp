// f's tree as written (expression/syntax.hpp), as JSON for the page, which
// draws f as mathematics from it and reads no grammar of its own.
//
// An array of nodes, each after its operands, which it names by index:
//   {"number": text}  {"name": "x" | "pi" | "e"}  {"call": name, "arg": i}
//   {"call": "min" | "max", "arg": i, "arg2": j}
//   {"group": i}  {"negate": i}  {"positive": i}
//   {"op": "+" | "-" | "*" | "/", "left": i, "right": j}  {"base": i, "power": j}
//   {"if": i, "then": j, "else": k}, its condition
//   {"relation": "<" | "<=" | ">" | ">=", "left": i, "right": j}
// The last node is the whole expression.
#pragma once

#include "expression/syntax.hpp"
#include "web/problem/json_writer.hpp"

#include <string_view>

namespace web {

// Writes the member name: the tree, into an open object.
void syntax_member(JsonWriter& json, std::string_view name, const expression::Syntax& syntax);

}  // namespace web
