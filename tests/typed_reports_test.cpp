// The result files for any integrand: the same bytes as the program's own
// for its polynomial typed, no file and a plain reason where f is not finite or a
// sum overflows, and Romberg's row limit for an f that never settles.

#include "console/double_precision.hpp"
#include "console/menu.hpp"
#include "expression/evaluate.hpp"
#include "expression/parse.hpp"
#include "quadrature/integrand.hpp"
#include "scratch_directory.hpp"
#include "web/problem/typed_reports.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the test's body inside a fresh directory, where the files are written.
class TypedReports : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(scratch.path().empty());
        previous = fs::current_path();
        fs::current_path(scratch.path());
    }
    void TearDown() override { fs::current_path(previous); }

    ScratchDirectory scratch;
    fs::path previous;
};

// The program's polynomial, typed: with the program's reference value, its
// four files are the program's own, byte for byte.
TEST_F(TypedReports, TypedPolynomialGivesTheProgramsOwnFiles)
{
    expression::Program polynomial;
    expression::ParseError error;
    ASSERT_TRUE(expression::parse_function("0.2+25*x-200*x^2+675*x^3-900*x^4+400*x^5", polynomial, error))
        << error.message.data();
    auto typed = [&polynomial](double x) { return expression::evaluate(polynomial, x); };

    for (int method = 1; method <= console::METHOD_COUNT; ++method) {
        const char* const name = console::METHOD_FILES[method - 1].name;
        ASSERT_TRUE(console::run_method(method));
        const std::string program_file = contents(name);
        fs::remove(name);

        const web::MethodOutcome outcome = web::write_typed_method_file(
            method, typed, quadrature::LOWER_LIMIT, quadrature::UPPER_LIMIT, quadrature::REFERENCE_VALUE);
        ASSERT_TRUE(outcome.written) << name;
        EXPECT_EQ(contents(name), program_file) << name;
        if (method == 4) {
            EXPECT_TRUE(outcome.romberg.converged);
            EXPECT_EQ(outcome.romberg.last_row, 4);
        }
    }
}

std::string failure(int method, const web::MethodOutcome& outcome)
{
    char text[200];
    web::describe_failure(method, outcome, text, sizeof text);
    return text;
}

TEST_F(TypedReports, RuleThatNeedsANonFiniteValueWritesNothingAndSaysWhere)
{
    // 1/sqrt(x) on [0, 1]: the mid-point rule never samples 0; the others do.
    auto f = [](double x) { return 1.0 / std::sqrt(x); };
    EXPECT_TRUE(web::write_typed_method_file(1, f, 0.0, 1.0, 2.0).written);
    struct Case {
        int method;
        const char* reason;
    };
    for (const Case& c : {Case{2, "f is +\u221e at x = 0, where the trapezoidal rule needs it."},
                          Case{3, "f is +\u221e at x = 0, where Simpson's rule needs it."},
                          Case{4, "f is +\u221e at x = 0, where Romberg's method needs it."}}) {
        const web::MethodOutcome outcome = web::write_typed_method_file(c.method, f, 0.0, 1.0, 2.0);
        EXPECT_FALSE(outcome.written);
        EXPECT_FALSE(fs::exists(console::METHOD_FILES[c.method - 1].name)) << "nothing false is written";
        EXPECT_EQ(failure(c.method, outcome), c.reason);
    }

    // sqrt(x) on [-1, 1]: at n = 2 the one node is 0; at n = 4 the first is
    // -1 + 0.5.
    auto root = [](double x) { return std::sqrt(x); };
    const web::MethodOutcome below = web::write_typed_method_file(1, root, -1.0, 1.0, 0.0);
    EXPECT_EQ(failure(1, below), "f is not a number at x = -0.5, where the mid-point rule needs it.");
}

TEST_F(TypedReports, SumThatOverflowsWritesNothingAndSaysAtWhichN)
{
    const std::string why =
        ": f's values, summed and times the interval's length, are beyond the largest double, "
        "about 1.8e308.";
    // Every value is finite, but the result, 1e10 * 3e308 / 4, is not, in
    // any arithmetic: x87's wider exponent holds the sum, not the double.
    auto huge = [](double) { return 1e308; };
    const web::MethodOutcome outcome = web::write_typed_method_file(2, huge, 0.0, 1e10, 1e308);
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(failure(2, outcome), "The sum of the trapezoidal rule overflows at n = 2" + why);

    // f = 1 on [0, 3e304], whose integral is a double: the trapezoid's
    // (b - a) * 2n first passes 1.8e308 at n = 4096 (2.5e308; 1.2e308 at
    // 2048), the mid-point rule's (b - a) * n/2 * 2 at n = 8192. The x87's
    // wider exponent holds those products, and its rules give the integral.
    auto one = [](double) { return 1.0; };
    const web::MethodOutcome trapezoid = web::write_typed_method_file(2, one, 0.0, 3e304, 3e304);
    const web::MethodOutcome midpoint = web::write_typed_method_file(1, one, 0.0, 3e304, 3e304);
    if (console::WIDER_EXPONENT_BETWEEN_STEPS) {
        EXPECT_TRUE(trapezoid.written);
        EXPECT_TRUE(midpoint.written);
    } else {
        EXPECT_EQ(failure(2, trapezoid), "The sum of the trapezoidal rule overflows at n = 4096" + why);
        EXPECT_EQ(failure(1, midpoint), "The sum of the mid-point rule overflows at n = 8192" + why);
    }

    // Romberg's row k has 2^(k-1) panels. x^2 on [0, 1e10] keeps rows 1 and
    // 2 apart; its one large value is at x = 2.5e9, a new point of row 3
    // alone, where (b - a)/2 * 1e300 overflows: at n = 4.
    auto spike = [](double x) { return std::equal_to<double>()(x, 2.5e9) ? 1e300 : x * x; };
    const web::MethodOutcome romberg = web::write_typed_method_file(4, spike, 0.0, 1e10, 0.0);
    EXPECT_FALSE(romberg.written);
    EXPECT_EQ(failure(4, romberg), "The sum of Romberg's method overflows at n = 4" + why);
}

// An interval near the largest doubles: (x/1e308)^2 on [0, 1e308], whose
// integral, 1e308/3, and every value are finite, and Romberg's nodes too,
// such as 3 * 1e308/4 in row 3.
TEST_F(TypedReports, RombergRunsOnAnIntervalNearTheLargestDoubles)
{
    auto f = [](double x) { return (x / 1e308) * (x / 1e308); };
    const web::MethodOutcome outcome = web::write_typed_method_file(4, f, 0.0, 1e308, 1e308 / 3.0);
    EXPECT_TRUE(outcome.written) << failure(4, outcome);
    EXPECT_FALSE(outcome.non_finite.found) << outcome.non_finite.x;
}

// An integral of 0, as of asin x on [-1, 1]: Romberg's percent errors
// against it are not numbers, and the file says so in words, never "-nan".
TEST_F(TypedReports, PercentErrorsAgainstAnIntegralOfZeroAreSaidInWords)
{
    auto odd = [](double x) { return std::asin(x); };
    const web::MethodOutcome outcome = web::write_typed_method_file(4, odd, -1.0, 1.0, 0.0);
    ASSERT_TRUE(outcome.written) << failure(4, outcome);
    const std::string file = contents(console::METHOD_FILES[3].name);
    EXPECT_NE(file.find("(not a number)"), std::string::npos) << file;
    EXPECT_EQ(file.find("nan"), std::string::npos) << file;
}

// Without a reference (NaN), each file keeps its values and rows, and each
// error cell says it is not computed. (Lines read without the carriage
// returns that Windows' text files end them with.)
TEST_F(TypedReports, WithoutAReferenceEachErrorIsNotComputed)
{
    auto square = [](double x) { return x * x; };
    const double none = std::numeric_limits<double>::quiet_NaN();
    ASSERT_TRUE(web::write_typed_method_file(2, square, 0.0, 1.0, none).written);
    std::string sweep = contents(console::METHOD_FILES[1].name);
    std::erase(sweep, '\r');
    EXPECT_NE(sweep.find("\n2 \t0.37500000 \tnot computed \n4 \t0.34375000 \tnot computed \n"), std::string::npos)
        << sweep;
    ASSERT_TRUE(web::write_typed_method_file(4, square, 0.0, 1.0, none).written);
    std::string romberg = contents(console::METHOD_FILES[3].name);
    std::erase(romberg, '\r');
    EXPECT_EQ(romberg.find("1 \t0.5000000000 \t(not computed) \t\n2 \t0.3750000000 \t0.3333333333 \t(not computed)"),
              0U)
        << romberg;
    EXPECT_EQ(sweep.find("nan"), std::string::npos);
    EXPECT_EQ(romberg.find("nan"), std::string::npos);
}

// A value that is not finite at a node of the sweeps' last n alone, 2^-13 on
// [0, 1]: no file, though every coarser n gave a finite row.
TEST_F(TypedReports, ValueNotFiniteAtTheLastNOfTheSweepWritesNothing)
{
    auto hole = [](double x) {
        return std::equal_to<double>()(x, 0x1p-13) ? std::numeric_limits<double>::quiet_NaN() : 1.0;
    };
    const char* const rules[] = {"the mid-point rule", "the trapezoidal rule", "Simpson's rule"};
    for (int method = 1; method <= 3; ++method) {
        const web::MethodOutcome outcome = web::write_typed_method_file(method, hole, 0.0, 1.0, 1.0);
        EXPECT_FALSE(outcome.written) << method;
        EXPECT_FALSE(fs::exists(console::METHOD_FILES[method - 1].name))
            << "no row of NaN is written, method " << method;
        EXPECT_EQ(failure(method, outcome),
                  std::string("f is not a number at x = 0.0001220703125, where ") + rules[method - 1] + " needs it.");
    }
}

TEST_F(TypedReports, RombergStopsAtItsRowLimitWhenTheColumnsNeverAgree)
{
    // Each column's error falls as h^1.5 only, from 1e12 at h = 1. Even the
    // last columns, which divide their change by 4^(j-1) - 1, still differ
    // by some 1e-8 at the row limit. The integral is 0, so that the entries
    // are small enough for such differences not to vanish in rounding.
    auto steep = [](double x) { return 1e12 * (std::sqrt(x) - 2.0 / 3.0); };
    const double exact = 0.0;
    const web::MethodOutcome outcome = web::write_typed_method_file(4, steep, 0.0, 1.0, exact);
    EXPECT_TRUE(outcome.written);
    EXPECT_FALSE(outcome.romberg.converged);
    EXPECT_EQ(outcome.romberg.last_row, web::TYPED_ROMBERG_ROW_LIMIT);
    EXPECT_EQ(outcome.romberg.last_row, 20) << "rows 1 to 20, about a million values of f, as the page states";
    std::istringstream rows(contents("Result_4.txt"));
    int lines = 0;
    for (std::string line; std::getline(rows, line);) {
        ++lines;
    }
    EXPECT_EQ(lines, web::TYPED_ROMBERG_ROW_LIMIT) << "every row built is printed";
}

}  // namespace
