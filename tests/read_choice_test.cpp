// Reading menu choices from scripted input: each case lists what successive
// calls must report until the end of input.

#include "console/read_choice.hpp"
#include "scratch_directory.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using console::ChoiceStatus;

struct Reading {
    ChoiceStatus status;
    int choice;  // meaningful for ChoiceStatus::number only
};

constexpr Reading NOT_A_NUMBER{ChoiceStatus::not_a_number, 0};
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
    {"blank lines and tabs before the number are passed over", "\n\n \t \n  2\n", {number(2)}},
    {"blank lines with CR LF ends, vertical tabs and form feeds are passed over",
     "\r\n\r\n\v\f \r\n3\r\n",
     {number(3)}},
    {"signs", "+4\n-1\n", {number(4), number(-1)}},
    {"leading zeros", "0004\n", {number(4)}},
    {"the last line needs no line end", "3", {number(3)}},
    {"a line that is not a number is discarded whole", "abc 1\n5\n", {NOT_A_NUMBER, number(5)}},
    {"a sign without digits is not a number", "-\n+ 3\n+-3\n", {NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER}},
    {"text after the number is discarded", "2abc\n4 5\n", {number(2), number(4)}},
    {"a NUL byte is not a number", std::string("\0\n1\n", 4), {NOT_A_NUMBER, number(1)}},
    {"too large for an int: clamped, never wrapped into range",
     "4294967297\n2147483648\n",
     {number(INT_MAX), number(INT_MAX)}},
    {"too small for an int: clamped", "-4294967295\n-99999999999999999999999\n", {number(INT_MIN), number(INT_MIN)}},
    {"the int limits themselves", "2147483647\n-2147483648\n", {number(INT_MAX), number(INT_MIN)}},
    {"empty input", "", {}},
    {"only white space", " \n\t\n", {}},
};

// The first choice of a run passes over a UTF-8 byte-order mark; bytes that
// only begin one make a line that is not a number.
const ReadCase FIRST_CASES[] = {
    {"a byte-order mark before the first choice",
     "\xEF\xBB\xBF"
     "2\n",
     {number(2)}},
    {"a byte-order mark before blank lines", "\xEF\xBB\xBF\n\n 3\n", {number(3)}},
    {"only a byte-order mark", "\xEF\xBB\xBF", {}},
    {"no byte-order mark", "4\n", {number(4)}},
    {"a mark's first two bytes, then a digit",
     "\xEF\xBB"
     "2\n5\n",
     {NOT_A_NUMBER, number(5)}},
    {"a mark's first byte, then a line end", "\xEF\n5\n", {NOT_A_NUMBER, number(5)}},
    {"a mark's first byte at the end of input", "\xEF", {NOT_A_NUMBER}},
    {"a mark on the second line is not passed over",
     "\n\xEF\xBB\xBF"
     "1\n",
     {NOT_A_NUMBER}},
};

void PrintTo(const ReadCase& c, std::ostream* out)
{
    *out << c.what;
}

// Reads the case's input with first() once, then with read_choice(), checking
// each reading and then that the end of input is reported, and stays reported.
// The input is a binary file, so that every byte reaches the reader as given,
// in a directory of the case's own.
void expect_readings(const ReadCase& c, console::ChoiceStatus (*first)(std::FILE*, int&))
{
    const ScratchDirectory scratch;
    ASSERT_FALSE(scratch.path().empty()) << "no fresh temporary directory";
    const auto path = scratch.path() / "input";
    std::ofstream(path, std::ios::binary) << c.input;
    std::FILE* const input = std::fopen(path.string().c_str(), "rb");
    ASSERT_NE(input, nullptr);

    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        int choice = -12345;
        const ChoiceStatus status = i == 0 ? first(input, choice) : console::read_choice(input, choice);
        ASSERT_EQ(status, c.expected[i].status) << c.what << ": status of reading " << i;
        if (status == ChoiceStatus::number) {
            EXPECT_EQ(choice, c.expected[i].choice) << c.what << ": value of reading " << i;
        }
    }
    int choice = 0;
    const ChoiceStatus end = c.expected.empty() ? first(input, choice) : console::read_choice(input, choice);
    EXPECT_EQ(end, ChoiceStatus::end_of_input) << c.what << ": then the end";
    EXPECT_EQ(console::read_choice(input, choice), ChoiceStatus::end_of_input) << c.what << ": and it stays there";
    std::fclose(input);
}

class ReadChoice : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadChoice, ReportsEachChoiceThenTheEndOfInput)
{
    expect_readings(GetParam(), console::read_choice);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadChoice, ::testing::ValuesIn(CASES));

class ReadFirstChoice : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadFirstChoice, PassesOverAByteOrderMarkAtTheStartOnly)
{
    expect_readings(GetParam(), console::read_first_choice);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadFirstChoice, ::testing::ValuesIn(FIRST_CASES));

}  // namespace
