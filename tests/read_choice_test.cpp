// Reading menu choices from scripted input: each case lists what successive
// calls must report until the end of input.

#include "console/read_choice.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using console::ChoiceStatus;

struct Reading {
    ChoiceStatus status;
    int choice;  // meaningful for ChoiceStatus::number only
};

constexpr Reading SKIPPED{ChoiceStatus::not_a_number, 0};
Reading number(int value)
{
    return {ChoiceStatus::number, value};
}

struct ReadCase {
    const char* what;
    std::string input;
    std::vector<Reading> expected;  // the readings before end_of_input
};

const ReadCase CASES[] = {
    {"a plain choice", "3\n", {number(3)}},
    {"blank lines and tabs before the number are SKIPPED", "\n\n \t \n  2\n", {number(2)}},
    {"signs", "+4\n-1\n", {number(4), number(-1)}},
    {"leading zeros", "0004\n", {number(4)}},
    {"the last line needs no line end", "3", {number(3)}},
    {"a line that is not a number is discarded whole", "abc 1\n5\n", {SKIPPED, number(5)}},
    {"a sign without digits is not a number", "-\n+ 3\n+-3\n", {SKIPPED, SKIPPED, SKIPPED}},
    {"text after the number is discarded", "2abc\n4 5\n", {number(2), number(4)}},
    {"a NUL byte is not a number", std::string("\0\n1\n", 4), {SKIPPED, number(1)}},
    {"too large for an int: clamped, never wrapped into range",
     "4294967297\n2147483648\n",
     {number(INT_MAX), number(INT_MAX)}},
    {"too small for an int: clamped", "-4294967295\n-99999999999999999999999\n", {number(INT_MIN), number(INT_MIN)}},
    {"the int limits themselves", "2147483647\n-2147483648\n", {number(INT_MAX), number(INT_MIN)}},
    {"empty input", "", {}},
    {"only white space", " \n\t\n", {}},
};

void PrintTo(const ReadCase& c, std::ostream* out)
{
    *out << c.what;
}

class ReadChoice : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadChoice, ReportsEachChoiceThenTheEndOfInput)
{
    const ReadCase& c = GetParam();
    std::string buffer = c.input;
    std::FILE* input = buffer.empty() ? std::fopen("/dev/null", "r") : fmemopen(buffer.data(), buffer.size(), "r");
    ASSERT_NE(input, nullptr);

    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        int choice = -12345;
        const ChoiceStatus status = console::read_choice(input, choice);
        ASSERT_EQ(status, c.expected[i].status) << c.what << ": status of reading " << i;
        if (status == ChoiceStatus::number) {
            EXPECT_EQ(choice, c.expected[i].choice) << c.what << ": value of reading " << i;
        }
    }
    int choice = 0;
    EXPECT_EQ(console::read_choice(input, choice), ChoiceStatus::end_of_input) << c.what << ": then the end";
    EXPECT_EQ(console::read_choice(input, choice), ChoiceStatus::end_of_input) << c.what << ": and it stays there";
    std::fclose(input);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadChoice, ::testing::ValuesIn(CASES));

}  // namespace
