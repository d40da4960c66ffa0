/*
 * Flattens f's syntax tree into a JSON array, one object for each node in the order they are
 * stored. Operands are written as indices, so an element's place in the array must stay its index
 * in syntax.nodes. If nodes 0 and 1 are x and 1, their sum is {"op":"+","left":0,"right":1}.
 * Nothing is returned on failure: a text too long shows in the writer's finish_json().
 */
#include "web/problem/syntax_json.hpp"

#include <array>
#include <cstddef>

namespace web {

namespace {

// The signs of add, subtract, multiply and divide, in Shape's order.
constexpr std::array<std::string_view, 4> OPERATOR_SIGNS{"+", "-", "*", "/"};

void node_value(JsonWriter& json, const expression::Syntax& syntax, const expression::SyntaxNode& node)
{
    using expression::Shape;
    // The node's own piece of f as typed, used below for numbers, names and relation signs; it
    // points into syntax.text and has no NUL of its own.
    const std::string_view text(syntax.text.data() + node.begin, node.length);
    const auto operand = [&](std::string_view name, std::uint16_t index) { integer_member(json, name, index); };
    const auto binary = [&](std::string_view sign) {
        string_member(json, "op", sign);
        operand("left", node.left);
        operand("right", node.right);
    };
    begin_object(json);
    // There is no default, so a shape added without a case here would be written as {}.
    switch (node.shape) {
    case Shape::number:
        string_member(json, "number", text);
        break;
    case Shape::variable:
    case Shape::constant:
        string_member(json, "name", text);
        break;
    case Shape::call:
        string_member(json, "call", text);
        operand("arg", node.left);
        break;
    case Shape::pair_call:
        string_member(json, "call", text);
        operand("arg", node.left);
        operand("arg2", node.right);
        break;
    case Shape::group:
        operand("group", node.left);
        break;
    case Shape::negate:
        operand("negate", node.left);
        break;
    case Shape::positive:
        operand("positive", node.left);
        break;
    case Shape::add:
    case Shape::subtract:
    case Shape::multiply:
    case Shape::divide:
        // Counts from Shape::add, so these four shapes must stay adjacent and in the order of the
        // signs: subtract is 1 past add and takes "-".
        binary(OPERATOR_SIGNS[static_cast<std::size_t>(node.shape) - static_cast<std::size_t>(Shape::add)]);
        break;
    case Shape::power:
        operand("base", node.left);
        operand("power", node.right);
        break;
    case Shape::less:
    case Shape::less_or_equal:
    case Shape::greater:
    case Shape::greater_or_equal:
        string_member(json, "relation", text);
        operand("left", node.left);
        operand("right", node.right);
        break;
    case Shape::choice:
        // A choice has three operands: the condition in left, the value where it holds in right,
        // and the other in third.
        operand("if", node.left);
        operand("then", node.right);
        operand("else", node.third);
        break;
    }
    end_object(json);
}

}  // namespace

void syntax_member(JsonWriter& json, std::string_view name, const expression::Syntax& syntax)
{
    key(json, name);
    begin_array(json);
    for (std::size_t i = 0; i < syntax.node_count; ++i) {
        // Skipping a node, or writing two elements for one, would shift the indices of those after
        // it.
        node_value(json, syntax, syntax.nodes[i]);
    }
    end_array(json);
}

}  // namespace web
