// Expressions in double: their values against the standard library's own
// functions, the program's polynomial typed against its integrand, and the
// texts that must be refused, with their columns and messages.

#include "expression/evaluate.hpp"
#include "expression/parse.hpp"
#include "expression/substitute.hpp"
#include "quadrature/integrand.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <string_view>

namespace {

using expression::MAX_NESTING;
using expression::MAX_TEXT_LENGTH;

constexpr double PI = std::numbers::pi;
constexpr double E = std::numbers::e;
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr double INFINITE = std::numeric_limits<double>::infinity();

// The double's bits: the same bits, the same double (and -0 is not 0).
std::uint64_t bits(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The same double, or NaN for NaN.
bool same(double value, double expected)
{
    return bits(value) == bits(expected) || (std::isnan(value) && std::isnan(expected));
}

// A Program is about 9 KB: one per test, on the heap.
struct Parsed {
    std::unique_ptr<expression::Program> program = std::make_unique<expression::Program>();
    expression::ParseError error{};
    bool accepted = false;
};

Parsed parse_function(const std::string& text)
{
    Parsed parsed;
    parsed.accepted = expression::parse_function(text, *parsed.program, parsed.error);
    return parsed;
}

Parsed parse_constant(const std::string& text)
{
    Parsed parsed;
    parsed.accepted = expression::parse_constant(text, *parsed.program, parsed.error);
    return parsed;
}

std::string repeated(const std::string& piece, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += piece;
    }
    return text;
}

// A number written out: head, many zeros, tail.
std::string with_zeros(const char* head, std::size_t zeros, const char* tail)
{
    std::string text = head;
    text.append(zeros, '0');
    return text.append(tail);
}

// A value the compiler cannot see, so that a function of it is the C
// library's, at run time, as the evaluator's is, and not one the compiler
// worked out (correctly rounded, where some libraries are not).
double run_time(double value)
{
    volatile double kept = value;
    return kept;
}

struct ValueCase {
    const char* text;
    double x;
    double expected;
};

TEST(Expression, EvaluatesAsTheStandardLibraryDoes)
{
    const ValueCase cases[] = {
        {"2", 0, 2.0},
        {"0.25", 0, 0.25},
        {"1e-3", 0, 1e-3},
        {"1E+2", 0, 100.0},
        {".5", 0, 0.5},
        {"2.", 0, 2.0},
        {"x", 3, 3.0},
        {" 2 *\tx + 1 ", 3, 7.0},
        {"-x^2", 3, -9.0},
        {"-2^2", 0, -4.0},
        {"(-2)^2", 0, 4.0},
        {"(-2)^3", 0, -8.0},
        {"2^3^2", 0, 512.0},
        {"2^-1", 0, 0.5},
        {"-2^-2", 0, -0.25},
        {"2^3*2", 0, 16.0},
        {"2*3^2", 0, 18.0},
        {"2*-3", 0, -6.0},
        {"--x", 3, 3.0},
        {"+x", 3, 3.0},
        {"2*+3", 0, 6.0},
        {"+-x", 3, -3.0},
        {"-+x", 3, -3.0},
        {"2^+2", 0, 4.0},
        {"1e+2+x", 1, 101.0},
        {"1-2-3", 0, -4.0},
        {"8/4/2", 0, 1.0},
        {"6/3*2", 0, 4.0},
        {"2+3*4", 0, 14.0},
        {"(2+3)*4", 0, 20.0},
        {"x-(1-x)", 3, 5.0},
        {"1/(x-1)/2", 3, 0.25},
        {"2^x^2", 2, 16.0},
        {"(x+1)^(x-1)", 3, 16.0},
        {"pi", 0, PI},
        {"e", 0, E},
        {"2*e", 0, 2.0 * E},
        {"e^1", 0, std::pow(E, 1.0)},
        {"ln(e)", 0, std::log(run_time(E))},
        {"log(x)", 5, std::log(run_time(5.0))},
        {"log10(1000)", 0, 3.0},
        {"sqrt(2)", 0, std::sqrt(run_time(2.0))},
        {"cbrt(-8)", 0, -2.0},
        {"cbrt(x)", 2, std::cbrt(run_time(2.0))},
        {"abs(-x)", 3, 3.0},
        {"sin(pi/6)", 0, std::sin(run_time(PI / 6.0))},
        {"cos(x)", 0.5, std::cos(run_time(0.5))},
        {"tan(x)", 0.5, std::tan(run_time(0.5))},
        {"asin(1)", 0, std::asin(run_time(1.0))},
        {"acos(-1)", 0, std::acos(run_time(-1.0))},
        {"4*atan(1)", 0, 4.0 * std::atan(run_time(1.0))},
        {"sinh(x)", 0.5, std::sinh(run_time(0.5))},
        {"cosh(x)", 0.5, std::cosh(run_time(0.5))},
        {"tanh(x)", 0.5, std::tanh(run_time(0.5))},
        {"exp(-x^2)", 0.5, std::exp(run_time(-std::pow(0.5, 2.0)))},
        {"sin(x)^2+cos(x)^2", 0.7, std::pow(std::sin(run_time(0.7)), 2.0) + std::pow(std::cos(run_time(0.7)), 2.0)},
        {"4/(1+x^2)", 0.3, 4.0 / (1.0 + std::pow(0.3, 2.0))},
        {"abs(x-1/3)", 0.5, std::fabs(run_time(0.5 - 1.0 / 3.0))},
        {"max(x, 0)", -2, 0.0},
        {"min(x^2, 1)", 3, 1.0},
        {"max(1, min(x, 2)) + min(3, x)", 5, 5.0},
        {"min(2, -x)", 3, -3.0},
        {"if(x < 0.3, 1, 0)", 0.2, 1.0},
        {"if(x < 0.3, 1, 0)", 0.3, 0.0},
        {"if(x <= 0.3, 1, 0)", 0.3, 1.0},
        {"if(x > 1, x, 2*x)", 1, 2.0},
        {"if(x >= 1, x, 2*x)", 1, 1.0},
        {"2*if(x>=0, sqrt(x), -x) + 1", -4, 9.0},
        {"if(x < 1, if(x < 0, -1, 0), 1)", -2, -1.0},
        {"1/sqrt(x)", 0.25, 2.0},
        {"0e999", 0, 0.0},
    };
    for (const ValueCase& c : cases) {
        const Parsed parsed = parse_function(c.text);
        ASSERT_TRUE(parsed.accepted) << c.text << ": " << parsed.error.message.data();
        const double value = expression::evaluate(*parsed.program, c.x);
        EXPECT_TRUE(same(value, c.expected)) << c.text << " at " << c.x << " gave " << value;
    }
}

// Every arrangement of constants, x, powers of x, monomials and computed
// values on either side of each operator, against the same formula compiled
// as C++ (the program keeps the order typed, up to swapping the sides of +
// and *).
TEST(Expression, EveryShapeOfOperandsKeepsItsOrder)
{
    using std::pow;
    struct Shape {
        const char* text;
        double (*formula)(double x);
    };
    const Shape shapes[] = {
        {"x^2", [](double x) { return pow(x, 2.0); }},
        {"3*x^2", [](double x) { return 3.0 * pow(x, 2.0); }},
        {"x^2*3", [](double x) { return 3.0 * pow(x, 2.0); }},
        {"2*x^2*3", [](double x) { return (2.0 * pow(x, 2.0)) * 3.0; }},
        {"pi*x^2", [](double x) { return PI * pow(x, 2.0); }},
        {"1-2*x^3", [](double x) { return 1.0 - 2.0 * pow(x, 3.0); }},
        {"2*x^3+1", [](double x) { return 2.0 * pow(x, 3.0) + 1.0; }},
        {"2*x^3-1", [](double x) { return 2.0 * pow(x, 3.0) - 1.0; }},
        {"2*x^2-sin(x)", [](double x) { return 2.0 * pow(x, 2.0) - std::sin(x); }},
        {"sin(x)-2*x^2", [](double x) { return std::sin(x) - 2.0 * pow(x, 2.0); }},
        {"3*x^2+2*x^3", [](double x) { return 3.0 * pow(x, 2.0) + 2.0 * pow(x, 3.0); }},
        {"3*x^2-2*x^3", [](double x) { return 3.0 * pow(x, 2.0) - 2.0 * pow(x, 3.0); }},
        {"x^2+x^3", [](double x) { return pow(x, 2.0) + pow(x, 3.0); }},
        {"x^2-sin(x)", [](double x) { return pow(x, 2.0) - std::sin(x); }},
        {"x^2/sin(x)", [](double x) { return pow(x, 2.0) / std::sin(x); }},
        {"sin(x)/x^2", [](double x) { return std::sin(x) / pow(x, 2.0); }},
        {"2*x^2/x", [](double x) { return (2.0 * pow(x, 2.0)) / x; }},
        {"x/(2*x^2)", [](double x) { return x / (2.0 * pow(x, 2.0)); }},
        {"sin(x^2)", [](double x) { return std::sin(pow(x, 2.0)); }},
        {"-3*x^2", [](double x) { return -3.0 * pow(x, 2.0); }},
        {"x-2", [](double x) { return x - 2.0; }},
        {"2-x", [](double x) { return 2.0 - x; }},
        {"x/2", [](double x) { return x / 2.0; }},
        {"2/x", [](double x) { return 2.0 / x; }},
        {"2^x", [](double x) { return pow(2.0, x); }},
        {"x^pi", [](double x) { return pow(x, PI); }},
        {"2*3", [](double) { return 6.0; }},
        {"2-3*x", [](double x) { return 2.0 - 3.0 * x; }},
        {"x-x/3", [](double x) { return x - x / 3.0; }},
        {"x/x", [](double) { return 1.0; }},
        {"x^x", [](double x) { return pow(x, x); }},
        {"x-(x+1)", [](double x) { return x - (x + 1.0); }},
        {"x/(x+1)", [](double x) { return x / (x + 1.0); }},
        {"x^(x+1)", [](double x) { return pow(x, x + 1.0); }},
        {"(x+1)-x", [](double x) { return (x + 1.0) - x; }},
        {"(x+1)/x", [](double x) { return (x + 1.0) / x; }},
        {"(x+1)^x", [](double x) { return pow(x + 1.0, x); }},
        {"(x+1)^2", [](double x) { return pow(x + 1.0, 2.0); }},
        {"2^(x+1)", [](double x) { return pow(2.0, x + 1.0); }},
        {"(x+1)/(x+2)", [](double x) { return (x + 1.0) / (x + 2.0); }},
        {"x^-1", [](double x) { return pow(x, -1.0); }},
        {"x^2^3", [](double x) { return pow(x, 8.0); }},
        {"exp(-x^2)/(1+x^2)", [](double x) { return std::exp(-pow(x, 2.0)) / (1.0 + pow(x, 2.0)); }},
    };
    for (const Shape& shape : shapes) {
        const Parsed parsed = parse_function(shape.text);
        ASSERT_TRUE(parsed.accepted) << shape.text << ": " << parsed.error.message.data();
        for (const double sample : {0.7, -1.3, 2.0}) {
            const double x = run_time(sample);
            const double expected = shape.formula(x);
            const double value = expression::evaluate(*parsed.program, x);
            EXPECT_TRUE(same(value, expected)) << shape.text << " at " << x << ": " << value << " against " << expected;
        }
    }
}

TEST(Expression, ConstantExpressionsHoldNoX)
{
    const ValueCase cases[] = {{"pi/2", 0, PI / 2.0}, {"-1", 0, -1.0}, {"e^2", 0, std::pow(E, 2.0)}, {"0.8", 0, 0.8}};
    for (const ValueCase& c : cases) {
        const Parsed parsed = parse_constant(c.text);
        ASSERT_TRUE(parsed.accepted) << c.text << ": " << parsed.error.message.data();
        EXPECT_EQ(expression::evaluate(*parsed.program, 7.0), c.expected) << c.text;
    }
}

// The program's polynomial, typed, at every node of the sweeps (each rule
// steps its abscissa by repeated addition) and at every Romberg point, gives
// the integrand's own doubles: + and * may be evaluated either way round.
TEST(Expression, TypedPolynomialGivesTheIntegrandsDoubles)
{
    const Parsed parsed = parse_function("0.2+25*x-200*x^2+675*x^3-900*x^4+400*x^5");
    ASSERT_TRUE(parsed.accepted) << parsed.error.message.data();
    const expression::Program& program = *parsed.program;

    long checked = 0;
    long differing = 0;
    const auto check = [&](double x) {
        ++checked;
        const double typed = expression::evaluate(program, x);
        const double built_in = quadrature::integrand(x);
        if (bits(typed) != bits(built_in) && ++differing <= 5) {
            ADD_FAILURE() << "at x = " << x << ": " << typed << " against " << built_in;
        }
    };
    for (int panels = 2; panels <= 8192; panels *= 2) {
        const double n = panels;
        const double h = 0.8 / n;
        double x = 0.0;
        for (int i = 0; i <= panels + 1; ++i) {
            check(x);
            x = x + h;
        }
        x = h;
        for (int i = 0; i <= panels / 2; ++i) {
            check(x);
            x = 2.0 * h + x;
        }
        for (int i = 1; i < panels; i += 2) {
            check((i * 0.8) / n);
        }
    }
    for (int i = -2000; i <= 4000; ++i) {
        check(i / 1000.0);
    }
    EXPECT_EQ(differing, 0) << "of " << checked << " points";
}

// Computed values wait on the stack: at each level of parentheses a sum's
// left side and a product's left side, here at every level there may be.
TEST(Expression, DeepestStackHoldsEveryWaitingValue)
{
    const int levels = MAX_NESTING;
    const std::string text = repeated("-x+-x*(", levels) + "x" + repeated(")", levels);
    const Parsed parsed = parse_function(text);
    ASSERT_TRUE(parsed.accepted) << parsed.error.message.data();
    EXPECT_GE(parsed.program->stack_depth, 2u * levels);
    EXPECT_LE(parsed.program->stack_depth, expression::MAX_STACK);

    for (const double x : {0.5, 1.0, -1.25}) {
        double inner = x;
        for (int i = 0; i < levels; ++i) {
            inner = -x + -x * inner;
        }
        EXPECT_EQ(expression::evaluate(*parsed.program, x), inner) << "at " << x;
    }

    // max counts twice towards the nesting: its first argument waits too.
    const int pairs = MAX_NESTING / 2 - 1;  // and a level for the sign of -x
    const std::string nested = repeated("-x+-x*max(-x, ", pairs) + "x" + repeated(")", pairs);
    const Parsed deepest = parse_function(nested);
    ASSERT_TRUE(deepest.accepted) << deepest.error.message.data();
    EXPECT_GE(deepest.program->stack_depth, 3u * pairs);
    EXPECT_LE(deepest.program->stack_depth, expression::MAX_STACK);
    EXPECT_FALSE(parse_function("max(x, " + nested + ")").accepted);
    double inner = 0.5;
    for (int i = 0; i < pairs; ++i) {
        inner = -0.5 + -0.5 * std::fmax(-0.5, inner);
    }
    EXPECT_EQ(expression::evaluate(*deepest.program, 0.5), inner);
}

TEST(Expression, ReadsUpToItsLimits)
{
    const std::size_t ones = (MAX_TEXT_LENGTH - 1) / 2 + 1;
    const std::string longest = repeated("1+", ones - 1) + "1";
    ASSERT_EQ(longest.size(), MAX_TEXT_LENGTH - 1);
    const std::string cases[] = {
        longest + " ",
        repeated("(", MAX_NESTING) + "x" + repeated(")", MAX_NESTING),
        repeated("-", MAX_NESTING) + "x",
        repeated("x^", MAX_NESTING) + "x",
        repeated("sin(", MAX_NESTING) + "x" + repeated(")", MAX_NESTING),
    };
    for (const std::string& text : cases) {
        const Parsed parsed = parse_function(text);
        EXPECT_TRUE(parsed.accepted) << text.substr(0, 40) << "...: " << parsed.error.message.data();
    }
    EXPECT_EQ(expression::evaluate(*parse_function(longest).program, 0.0), static_cast<double>(ones));
    EXPECT_EQ(expression::evaluate(*parse_function(repeated("-", MAX_NESTING) + "x").program, 3.0), 3.0);
}

struct Refusal {
    std::string text;
    int column;
    const char* message;  // a part of the message
};

void expect_refusals(const Refusal* begin, const Refusal* end, Parsed (*parse)(const std::string&))
{
    for (const Refusal* r = begin; r != end; ++r) {
        const std::string shown = r->text.size() > 40 ? r->text.substr(0, 40) + "..." : r->text;
        const Parsed parsed = parse(r->text);
        if (parsed.accepted) {
            ADD_FAILURE() << "accepted: " << shown;
            continue;
        }
        const std::string message = parsed.error.message.data();
        EXPECT_EQ(parsed.error.column, r->column) << shown << ": " << message;
        EXPECT_NE(message.find(r->message), std::string::npos) << shown << ": " << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << shown << ": " << message;
    }
}

TEST(Expression, RefusesWithTheColumnAndWhatWasExpected)
{
    const Refusal cases[] = {
        {"2 x", 3, "missing operator after 2: write 2*x for a product"},
        {"2(x+1)", 2, "write 2*( for a product"},
        {"2pi", 2, "write 2*pi"},
        {"2e", 2, "write 2*e"},
        {"3sin(x)", 2, "write 3*sin"},
        {"x x", 3, "missing operator before 'x'"},
        {"(x)(x)", 4, "missing operator before '('"},
        {"foo", 1,
         "unknown name 'foo': the names are x, pi, e, sin, cos, tan, asin, acos, atan, sinh, cosh, tanh, "
         "exp, log, ln, log10, sqrt, cbrt, abs, min, max, if"},
        {"X", 1, "unknown name 'X'"},
        {repeated("y", 30), 1, "unknown name 'yyyyyyyyyyyyyyyyyyyyyyyy...'"},
        {"x)", 2, "')' has no matching '('"},
        {"()", 2, "expected a number, x, pi, e, a function or '(' before ')'"},
        {"sin()", 5, "before ')'"},
        {"sqrt(x", 7, "missing ')' for the '(' at column 5"},
        {"x+", 3, "after '+'"},
        {"-", 2, "after '-'"},
        {"x*+", 4, "after '+'"},
        {"x*/2", 3, "found '/'"},
        {"1.2.3", 4, "one decimal point at most"},
        {".", 1, "a decimal point needs a digit"},
        {"-1e999", 2, "1e999 is too large for double precision"},
        {"1e-310", 1, "1e-310 is too small for double precision"},
        {"2\xe2\x88\x92x", 2, "'\xe2\x88\x92' (U+2212) cannot be read: write - for a minus sign"},
        {"\xcf\x80/2", 1, "(U+03C0) cannot be read: write pi"},
        {"x\xc2\xb2", 2, "write ^2"},
        {"x\xc3\xa4", 2, "(U+00E4) cannot be read"},
        {"0,5", 2, "write a decimal point as '.'"},
        {"x,2", 2, "',' separates the arguments of min, max and if"},
        {"min(2x, 1)", 6, "missing operator after 2: write 2*x for a product"},
        {"if(2x < 1, 1, 0)", 5, "missing operator after 2: write 2*x for a product"},
        {"if(x < 1, 2x, 0)", 12, "missing operator after 2: write 2*x for a product"},
        {"max(x)", 6, "expected ',' and a second argument: max takes two, as in max(x, 0)"},
        {"min(x, 1, 2)", 9, "min takes two arguments, not more"},
        {"max x", 5, "expected '(' after max"},
        {"max(x, 1", 9, "missing ')' for the '(' at column 4"},
        {"if(x, 1, 0)", 5, "expected '<', '<=', '>' or '>=' in the condition: if takes a condition"},
        {"if(x < 1, 1)", 12, "expected ','"},
        {"if(x < 1, 1, 0, 2)", 15, "if takes three arguments, not more"},
        {"x < 1", 3, "'<' compares only in the condition of if, as in if(x < 0.3, 1, 0)"},
        {"if(x <= 1 < 2, 1, 0)", 11, "'<' compares only in the condition of if"},
        {"[x]", 1, "write ( and ) for grouping"},
        {"x=2", 2, "'=' cannot be read"},
        {"x\x01", 2, "control character U+0001"},
    };
    expect_refusals(std::begin(cases), std::end(cases), parse_function);
}

// A character that shows nothing, or turns the text around it, is named by
// its code point and never quoted, so the message shows what was typed; a
// zero byte is such a character, not the text's end: "x\0^2+1" is not x.
TEST(Expression, InvisibleCharactersAndZeroBytesAreNamedNotShown)
{
    using namespace std::string_literals;
    const struct {
        std::string text;
        int column;
        const char* message;
        std::string character;
    } cases[] = {
        {"2\0^2+1"s, 2, "control character U+0000 cannot be read", "\0"s},
        {"\0"s, 1, "control character U+0000 cannot be read", "\0"s},
        {"2\xe2\x80\xae+1", 2, "U+202E cannot be read: it is an invisible control of the text's direction",
         "\xe2\x80\xae"},
        {"2+\xe2\x81\xa6+1", 3, "U+2066 cannot be read: it is an invisible control", "\xe2\x81\xa6"},
        {"2\xe2\x80\x8b", 2, "U+200B cannot be read: it is an invisible character", "\xe2\x80\x8b"},
        {"\xc2\x85+2", 1, "U+0085 cannot be read: it is an invisible character", "\xc2\x85"},
        // A lone surrogate, as the page hands it over: 3 bytes of its code point.
        {"2\xed\xa0\x80", 2, "U+D800 cannot be read: it is half of a UTF-16 surrogate pair", "\xed\xa0\x80"},
        {"\xed\xb0\x80+2", 1, "U+DC00 cannot be read: it is half of a UTF-16 surrogate pair", "\xed\xb0\x80"},
    };
    for (const auto& c : cases) {
        for (auto* parse : {parse_function, parse_constant}) {
            const Parsed parsed = parse(c.text);
            ASSERT_FALSE(parsed.accepted) << c.message;
            const std::string message(parsed.error.message.data());
            EXPECT_EQ(parsed.error.column, c.column) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
            EXPECT_EQ(message.find(c.character), std::string::npos) << c.message;
        }
    }
    // The length comes first, wherever a zero byte stands.
    const Parsed long_text = parse_function(repeated("x+", 600) + "\0"s);
    EXPECT_NE(std::string(long_text.error.message.data()).find("longer than 1000 characters"), std::string::npos);
}

// A number left unfinished: the message suggests text that is read, with
// the value meant.
TEST(Expression, UnfinishedNumbersAreRefusedWithTextThatReads)
{
    struct Unfinished {
        const char* text;
        int column;
        const char* suggestion;  // after "as in "
        double value;
    };
    const Unfinished cases[] = {
        {"1e+", 2, "1e+5", 1e5}, {"1e-", 2, "1e-5", 1e-5}, {"2*1.5E+", 6, "1.5E+5", 1.5e5},
        {"1E", 2, "1E5", 1e5},   {"1_0", 2, "10", 10.0},   {"x+1_000_000", 4, "1000000", 1e6},
    };
    for (const Unfinished& c : cases) {
        const Parsed parsed = parse_function(c.text);
        ASSERT_FALSE(parsed.accepted) << c.text;
        const std::string message = parsed.error.message.data();
        EXPECT_EQ(parsed.error.column, c.column) << c.text << ": " << message;
        const std::size_t at = message.find("as in ");
        ASSERT_NE(at, std::string::npos) << c.text << ": " << message;
        const std::string suggestion = message.substr(at + 6);
        EXPECT_EQ(suggestion, c.suggestion) << c.text << ": " << message;
        const Parsed read = parse_function(suggestion);
        ASSERT_TRUE(read.accepted) << suggestion << ": " << read.error.message.data();
        EXPECT_EQ(expression::evaluate(*read.program, 0.0), c.value) << suggestion;
    }
    // A name that no number can go on into is an unknown name, not a product.
    const Refusal names[] = {{"1_x", 2, "unknown name '_x': the names are x, pi"}, {"2foo", 2, "unknown name 'foo'"}};
    expect_refusals(std::begin(names), std::end(names), parse_function);
}

TEST(Expression, EndsOfTheIntervalCannotDependOnX)
{
    const Refusal cases[] = {
        {"x", 1, "the ends of the interval cannot depend on x"},
        {"pi*x", 4, "cannot depend on x"},
        {"foo", 1, "the names are pi, e, sin,"},
        {"", 1, "empty: type an expression, such as pi/2"},
        {"2*", 3, "expected a number, pi, e, a function or '(' after '*'"},
    };
    expect_refusals(std::begin(cases), std::end(cases), parse_constant);
}

// Texts built to break a reader: each gets its message, none a crash.
TEST(Expression, HostileTextsAreRefusedWithAMessage)
{
    const Refusal cases[] = {
        {repeated("(", 10000) + "x" + repeated(")", 10000), 1001, "longer than 1000 characters"},
        {std::string(1 << 20, '1'), 1001, "longer than 1000 characters"},
        {repeated("x^", 10000) + "x", 1001, "longer than 1000 characters"},
        {repeated("1", MAX_TEXT_LENGTH + 1), 1001, "longer than 1000 characters"},
        {repeated("(", 499) + "x" + repeated(")", 499), 101, "nested too deeply: at most 100 levels"},
        {repeated("-", 1000), 101, "nested too deeply"},
        {repeated("x^", 499) + "x", 202, "nested too deeply"},
        {repeated("sin(", 101) + "x" + repeated(")", 101), 404, "nested too deeply"},
        {repeated("-(", 51) + "x" + repeated(")", 51), 101, "nested too deeply"},
        {"1e999", 1, "too large"},
        {"1e-999", 1, "1e-999 is too small"},
        {with_zeros("1", 400, ""), 1, "is too large"},
        {with_zeros("0.", 400, "1"), 1, "is too small"},
        {"sin", 4, "expected '(' after sin: a function's argument goes in parentheses, as in sin(x)"},
        {"sin x", 5, "expected '(' after sin"},
        {"2x", 2, "write 2*x"},
        {")(", 1, "')' has no matching '('"},
        {"((x)", 5, "missing ')' for the '(' at column 1"},
        {"x**2", 2, "** is not an operator: write ^ for a power, as in x^2"},
        {"x^", 3, "expected a number, x, pi, e, a function or '(' after '^'"},
        {"abs(", 5, "after '('"},
        {"pi/", 4, "after '/'"},
        {"2\xc3\x97x", 2, "'\xc3\x97' (U+00D7) cannot be read: write * for a product"},
        {"\xc3\x97", 1, "(U+00D7)"},
        {"\x80\xfe\x7f\xc3(x", 1, "byte 0x80 cannot be read"},
        {"x+\xe2\x88", 3, "byte 0xE2 cannot be read"},
        {"", 1, "empty: type an expression, such as sin(x)"},
        {"   \t ", 1, "empty"},
    };
    expect_refusals(std::begin(cases), std::end(cases), parse_function);
}

// Texts that are read, and whose values are not finite: they are evaluated,
// not refused, for the rules to report where f is not finite.
TEST(Expression, HostileValuesAreEvaluatedNotRefused)
{
    const ValueCase cases[] = {
        {"0/0", 0, NOT_A_NUMBER},
        {"1e308*10", 0, INFINITE},
        {"-1e308*x", 10, -INFINITE},
        {"exp(1000)", 0, INFINITE},
        {"x^x^x^x", 10, INFINITE},
        {"(0/0)^0", 0, 1.0},
        {"asin(2)", 0, NOT_A_NUMBER},
        {"log(-x)", 1, NOT_A_NUMBER},
        {"1/(x-x)", 1, INFINITE},
        // A minus sign flips the sign of zero too, as -x does in C++ and
        // 0 - x does not: 1/-x at 0 is -infinite.
        {"-x", 0, -0.0},
        {"1/-x", 0, -INFINITE},
        {"1/(-x)", 0, -INFINITE},
        {"1/-(x*1)", 0, -INFINITE},
        {"1/+x", 0, INFINITE},
        {"1/-+-x", 0, INFINITE},
        // min and max hide no NaN, and take -0 as below +0 either way round.
        {"max(0/0, 1)", 0, NOT_A_NUMBER},
        {"min(1, 0/0)", 0, NOT_A_NUMBER},
        {"1/min(x, -x)", 0, -INFINITE},
        {"1/min(-x, x)", 0, -INFINITE},
        {"1/max(-x, x)", 0, INFINITE},
        // No condition holds of NaN; a value if does not choose hides nothing.
        {"if(0/0 < 1, 1, 2)", 0, NOT_A_NUMBER},
        {"if(x > 0, log(x), 0)", -1, 0.0},
    };
    for (const ValueCase& c : cases) {
        const Parsed parsed = parse_function(c.text);
        ASSERT_TRUE(parsed.accepted) << c.text << ": " << parsed.error.message.data();
        const double value = expression::evaluate(*parsed.program, c.x);
        EXPECT_TRUE(same(value, c.expected)) << c.text << " at " << c.x << " gave " << value;
    }
}

// A text longer than the limit is refused from its first MAX_TEXT_LENGTH + 1
// characters, and nothing past the text's own size is read, though no zero
// byte ends it (a sanitizer build would see it).
TEST(Expression, TooLongTextIsNotReadToItsEnd)
{
    std::array<char, MAX_TEXT_LENGTH + 1> unterminated{};
    unterminated.fill('1');
    auto program = std::make_unique<expression::Program>();
    expression::ParseError error{};
    EXPECT_FALSE(
        expression::parse_function(std::string_view(unterminated.data(), unterminated.size()), *program, error));
    EXPECT_EQ(error.column, 1001);
}

// A change of variable in f's text: each x, and nothing else, replaced in
// parentheses; an exp or a name holding an x is left whole; what does not
// fit is refused rather than cut.
TEST(Expression, SubstitutesEachXAndOnlyX)
{
    const struct {
        const char* f;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {"x", "t", "(t)"},
        {"exp(-x^2) + x*x", "x/(1-x)", "exp(-(x/(1-x))^2) + (x/(1-x))*(x/(1-x))"},
        {"  sin( x )/2e-3x ", "1-x", "  sin( (1-x) )/2e-3(1-x) "},
        {"pi*e", "t", "pi*e"},
    };
    for (const auto& c : cases) {
        char out[128];
        ASSERT_TRUE(expression::substitute_x(c.f, c.replacement, out, sizeof out)) << c.f;
        EXPECT_STREQ(out, c.expected) << c.f;
    }
    char small[7];  // one short of (y)+(y)
    EXPECT_FALSE(expression::substitute_x("x+x", "y", small, sizeof small));
    EXPECT_FALSE(expression::substitute_x(std::string(MAX_TEXT_LENGTH + 1, 'x'), "y", small, sizeof small));
}

// The tree written back with every operation in brackets, names as typed.
std::string bracketed(const expression::Syntax& syntax, std::size_t at)
{
    using expression::Shape;
    const expression::SyntaxNode& node = syntax.nodes[at];
    const std::string_view name(syntax.text.data() + node.begin, node.length);
    const std::string text(name);
    const auto left = [&] { return bracketed(syntax, node.left); };
    const auto right = [&] { return bracketed(syntax, node.right); };
    switch (node.shape) {
    case Shape::number:
    case Shape::variable:
    case Shape::constant:
        return std::string(name);
    case Shape::call:
        return text + "[" + left() + "]";
    case Shape::pair_call:
        return text + "[" + left() + "," + right() + "]";
    case Shape::group:
        return "(" + left() + ")";
    case Shape::negate:
        return "[-" + left() + "]";
    case Shape::positive:
        return "[+" + left() + "]";
    case Shape::add:
        return "[" + left() + "+" + right() + "]";
    case Shape::subtract:
        return "[" + left() + "-" + right() + "]";
    case Shape::multiply:
        return "[" + left() + "*" + right() + "]";
    case Shape::divide:
        return "[" + left() + "/" + right() + "]";
    case Shape::power:
        return "[" + left() + "^" + right() + "]";
    case Shape::less:
    case Shape::less_or_equal:
    case Shape::greater:
    case Shape::greater_or_equal:
        return "[" + left() + text + right() + "]";
    case Shape::choice:
        return "if[" + left() + "," + right() + "," + bracketed(syntax, node.third) + "]";
    }
    return "?";
}

TEST(Expression, KeepsTheTreeOfTheTextAsWritten)
{
    const struct {
        const char* f;
        const char* expected;
    } cases[] = {
        {"-x^2", "[-[x^2]]"},
        {"2^3^2", "[2^[3^2]]"},
        {"2^-x", "[2^[-x]]"},
        {"1-2-3", "[[1-2]-3]"},
        {"1+2*3/4", "[1+[[2*3]/4]]"},
        {" ln( (x) ) + +pi*1.5e-3 ", "[ln[(x)]+[[+pi]*1.5e-3]]"},
        {"0.2+25*x-200*x^2", "[[0.2+[25*x]]-[200*[x^2]]]"},
        {"max(x, min(1, -x)) + 2", "[max[x,min[1,[-x]]]+2]"},
        {"if(x+1 <= 0.3, 1, -x)*2", "[if[[[x+1]<=0.3],1,[-x]]*2]"},
    };
    auto syntax = std::make_unique<expression::Syntax>();
    for (const auto& c : cases) {
        Parsed parsed;
        ASSERT_TRUE(expression::parse_function(c.f, *parsed.program, parsed.error, *syntax)) << c.f;
        ASSERT_GT(syntax->node_count, 0U);
        EXPECT_EQ(bracketed(*syntax, syntax->node_count - 1), c.expected) << c.f;
    }
    // One node a token at most: the longest text of tokens fills the tree.
    Parsed parsed;
    const std::string ones = repeated("1+", (MAX_TEXT_LENGTH - 1) / 2) + "1";
    ASSERT_TRUE(expression::parse_function(ones, *parsed.program, parsed.error, *syntax));
    EXPECT_EQ(syntax->node_count, ones.size());
}

}  // namespace
