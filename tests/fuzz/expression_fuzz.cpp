// libFuzzer harness for the expression reader. For every input it checks
// that reading ends with a program or a refusal: a refusal has a column
// within the text (or just past it) and a one-line message; a program stays
// within its bounds and evaluates without fault. An accepted text means the
// same in parentheses, and a constant expression means the same read as a
// function.

#include "expression/evaluate.hpp"
#include "expression/parse.hpp"

#include <algorithm>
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
