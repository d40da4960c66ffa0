// "%g" with a three-digit exponent: the expected texts are written by hand.

#include "console/general_format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct FormatCase {
    double value;
    const char* expected;
};

const FormatCase CASES[] = {
    {89.46683, "89.4668"},  // plain notation is left alone
    {16.645, "16.645"},
    {0.0, "0"},
    {1e-4, "0.0001"},                // the smallest value %g writes plainly
    {4.063722e-07, "4.06372e-007"},  // two exponent digits padded to three
    {2.5e+20, "2.5e+020"},
    {1e-5, "1e-005"},
    {-3.25e-9, "-3.25e-009"},  // negative values keep their sign
    {-7e+10, "-7e+010"},
    {1e+100, "1e+100"},  // three digits already: unchanged
    {1.5e-300, "1.5e-300"},
    {-std::numeric_limits<double>::max(), "-1.79769e+308"},
    {std::numeric_limits<double>::infinity(), "+\u221e"},  // as every text says them
    {-std::numeric_limits<double>::infinity(), "\u2212\u221e"},
    {std::numeric_limits<double>::quiet_NaN(), "not a number"},
    {-std::numeric_limits<double>::quiet_NaN(), "not a number"},  // never "-nan"
};

void PrintTo(const FormatCase& c, std::ostream* out)
{
    *out << c.expected;
}

class GeneralFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(GeneralFormat, WritesThreeDigitExponents)
{
    char text[console::GENERAL_TEXT_SIZE];
    console::format_general(GetParam().value, text);
    EXPECT_STREQ(text, GetParam().expected) << "format of " << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Cases, GeneralFormat, ::testing::ValuesIn(CASES));

}  // namespace
