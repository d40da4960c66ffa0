// libFuzzer harness for the expression reader. For every input it checks
// that reading ends with a program or a refusal: a refusal has a column
// within the text (or just past it) and a one-line message; a program stays
// within its bounds and evaluates without fault. An accepted text means the
// same in parentheses, and a constant expression means the same read as a
// function. Read with its tree, a text is accepted alike, and the tree has
// a node for each token at most, each after its operands.

#include "expression/evaluate.hpp"
#include "expression/parse.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

void require(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

expression::Program program;
expression::Program other;
expression::ParseError error;
expression::Syntax syntax;

constexpr double SAMPLES[] = {0.0, 0.5, -1.25, 3.0, 1e300};

bool same(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) || (std::isnan(a) && std::isnan(b));
}

void check_refusal(const std::string& text)
{
    const std::size_t read = std::min(text.size(), expression::MAX_TEXT_LENGTH + 1);
    require(error.column >= 1 && static_cast<std::size_t>(error.column) <= read + 1);
    const char* const end = static_cast<const char*>(std::memchr(error.message.data(), '\0', error.message.size()));
    require(end != nullptr && end != error.message.data());
    require(std::memchr(error.message.data(), '\n', static_cast<std::size_t>(end - error.message.data())) == nullptr);
}

// How many operands a node of the tree names.
int operands(expression::Shape shape)
{
    using expression::Shape;
    switch (shape) {
    case Shape::number:
    case Shape::variable:
    case Shape::constant:
        return 0;
    case Shape::call:
    case Shape::group:
    case Shape::negate:
    case Shape::positive:
        return 1;
    case Shape::choice:
        return 3;
    default:
        return 2;
    }
}

void check_program(const std::string& text)
{
    require(program.step_count >= 1 && program.step_count <= text.size());
    require(program.stack_depth >= 1 && program.stack_depth <= expression::MAX_STACK);
    for (const double x : SAMPLES) {
        (void)expression::evaluate(program, x);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Any bytes, zeros among them: the reader refuses a zero as a character.
    const std::string text(reinterpret_cast<const char*>(data), size);

    if (!expression::parse_function(text, program, error)) {
        check_refusal(text);
        require(!expression::parse_constant(text, other, error));
        return 0;
    }
    require(text.find('\0') == std::string::npos);
    check_program(text);
    require(expression::parse_function(text, other, error, syntax));
    require(syntax.node_count >= 1 && syntax.node_count <= text.size());
    for (std::size_t i = 0; i < syntax.node_count; ++i) {
        const expression::SyntaxNode& node = syntax.nodes[i];
        require(operands(node.shape) < 1 || node.left < i);
        require(operands(node.shape) < 2 || node.right < i);
        require(operands(node.shape) < 3 || node.third < i);
        require(static_cast<std::size_t>(node.begin) + node.length <= text.size());
    }

    // The terms of a sum at its top, each read alone, add up to f, in the
    // order typed, bit for bit.
    std::array<expression::Term, expression::MOST_TERMS> terms{};
    const std::size_t term_count = expression::top_level_terms(syntax, terms);
    for (const double x : SAMPLES) {
        double sum = 0.0;
        for (std::size_t i = 0; i < term_count; ++i) {
            require(expression::parse_function(text.substr(terms[i].begin, terms[i].length), other, error));
            const double term = expression::evaluate(other, x);
            sum = i == 0 ? term : terms[i].subtracted ? sum - term : sum + term;
        }
        require(term_count == 0 || same(sum, expression::evaluate(program, x)));
    }

    const std::string grouped = "(" + text + ")";
    if (expression::parse_function(grouped, other, error)) {
        for (const double x : SAMPLES) {
            require(same(expression::evaluate(program, x), expression::evaluate(other, x)));
        }
    }
    if (expression::parse_constant(text, other, error)) {
        for (const double x : SAMPLES) {
            require(same(expression::evaluate(program, x), expression::evaluate(other, 0.0)));
        }
    }
    return 0;
}
