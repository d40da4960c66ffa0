// Measured data: a table as a student pastes it, read or refused with the
// row and column at fault, and the data rules on it, against a textbook's
// worked example and against closed forms.

#include "quadrature/data_rules.hpp"
#include "web/problem/data_table.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using quadrature::DataRule;

// The tables are large: one each, on the heap.
struct Read {
    std::unique_ptr<web::DataTable> table = std::make_unique<web::DataTable>();
    web::DataRefusal refusal;
    bool read = false;
};

Read read(const std::string& text)
{
    Read result;
    result.read = web::read_data_table(text, *result.table, result.refusal);
    return result;
}

TEST(DataTable, ReadsCommasOrSpacesWithOrWithoutAHeader)
{
    const char* const texts[] = {
        "0,1\n0.5,2\n1,4\n",
        "t (s), v (m/s)\r\n0, 1\r\n0.5, 2\r\n1, 4\r\n",
        "  0 1\n\n0.5\t2\n1;4",
        "x y\n0   1e0\n+5e-1 2.\n1 4.000\n",
    };
    for (const char* text : texts) {
        const Read got = read(text);
        ASSERT_TRUE(got.read) << text << ": " << got.refusal.why;
        ASSERT_EQ(got.table->count, 3u) << text;
        EXPECT_EQ(got.table->x[1], 0.5) << text;
        EXPECT_EQ(got.table->y[2], 4.0) << text;
    }
    EXPECT_TRUE(read(texts[1]).table->header);
    EXPECT_FALSE(read(texts[0]).table->header);
}

// Each fault names its row (its line in the text) and column, and says why.
TEST(DataTable, RefusesEachFaultWithItsRowAndColumn)
{
    struct Case {
        std::string text;
        int row, column;
        const char* why;
    };
    const std::string many = [] {
        std::string text;
        for (int i = 0; i <= static_cast<int>(quadrature::MOST_DATA_POINTS); ++i) {
            text += std::to_string(i) + " 1\n";
        }
        return text;
    }();
    const Case cases[] = {
        {"x,y\n0,1\n0.5,abc\n1,2", 3, 2, "Row 3, column 2 (y): \"abc\" is not a number."},
        {"0,1\n1,2\n0.5,3", 3, 1,
         "Row 3, column 1 (x): 0.5 is below the x before it, 1: x must increase down the table."},
        {"0,1\n0.5,2\n0.5,3", 3, 1, "Row 3, column 1 (x): 0.5 repeats the x before it, 0.5: each x comes once."},
        {"0,1\n1", 2, 0, "Row 2 has 1 cells: each row gives two numbers, x and then y."},
        {"0 1 2\n", 1, 0, "Row 1 has 3 cells: each row gives two numbers, x and then y."},
        {"0,1\n", 0, 0, "The table has 1 point: the rules need two at least, and Simpson's three."},
        {"x,y\n", 0, 0, "The table has 0 points: the rules need two at least, and Simpson's three."},
        {"0,1\n1,inf\n", 2, 2, "Row 2, column 2 (y): \"inf\" is not a number."},
        {"0,1\n1,1e999\n", 2, 2, "Row 2, column 2 (y): the number is beyond the largest double, about 1.8e308."},
        {"0x1,1\n", 1, 1, "Row 1, column 1 (x): \"0x1\" is not a number."},
        {"0,1\n1," + std::string(401, '1') + "\n", 2, 2,
         "Row 2, column 2 (y): \"111111111111111111111111...\" is longer than the 400 characters the page reads as "
         "a number."},
        {many, static_cast<int>(quadrature::MOST_DATA_POINTS) + 1, 0,
         "The table has more than 1000 points: the page takes up to 1000."},
        {std::string(web::MOST_DATA_TEXT + 1, ' '), 0, 0,
         "The table is longer than 100000 characters: the page takes up to 1000 points."},
    };
    for (const Case& c : cases) {
        const Read got = read(c.text);
        EXPECT_FALSE(got.read) << c.text.substr(0, 40);
        EXPECT_EQ(got.refusal.row, c.row) << c.why;
        EXPECT_EQ(got.refusal.column, c.column) << c.why;
        EXPECT_STREQ(got.refusal.why, c.why);
    }
}

// The textbook's exercise on the program's polynomial sampled at unequal x
// (Chapra and Canale, the examples on unequal segments): the trapezoid
// gives 1.5948 and the scheme 1.6036; the scheme takes the trapezoid,
// Simpson's 1/3, the 3/8 rule, 1/3 and the trapezoid twice.
TEST(DataRules, MatchTheTextbooksUnequalSegments)
{
    const double x[] = {0, 0.12, 0.22, 0.32, 0.36, 0.40, 0.44, 0.54, 0.64, 0.70, 0.80};
    const double y[] = {0.200000, 1.309729, 1.305241, 1.743393, 2.074903, 2.456000,
                        2.842985, 3.507297, 3.181929, 2.363000, 0.232000};
    auto result = std::make_unique<quadrature::DataIntegral>();
    quadrature::data_trapezoid(x, y, 11, *result);
    EXPECT_NEAR(result->value, 1.5948, 5e-5);
    quadrature::data_simpson(x, y, 11, *result);
    EXPECT_NEAR(result->value, 1.6036, 5e-5);
    const DataRule rules[] = {DataRule::trapezoid, DataRule::simpson,   DataRule::three_eighths,
                              DataRule::simpson,   DataRule::trapezoid, DataRule::trapezoid};
    const std::size_t firsts[] = {0, 1, 3, 6, 8, 9};
    ASSERT_EQ(result->pieces, 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(result->piece[i].rule, rules[i]) << "piece " << i;
        EXPECT_EQ(result->piece[i].first, firsts[i]) << "piece " << i;
    }
    EXPECT_EQ(result->running[10], result->value) << "the running integral ends at the integral";
}

// On a cubic, every piece of Simpson's 1/3 or 3/8 rule is exact, however
// the runs of equal segments fall: x^3 on [0, 2.6] is 2.6^4 / 4. On a line
// the trapezoid is exact at any spacing.
TEST(DataRules, AreExactWhereTheirPolynomialsAre)
{
    const double x[] = {0, 0.5, 1, 1.2, 1.4, 1.6, 2.1, 2.6};
    double cube[8];
    double line[8];
    for (int i = 0; i < 8; ++i) {
        cube[i] = x[i] * x[i] * x[i];
        line[i] = 3.0 * x[i] - 1.0;
    }
    auto result = std::make_unique<quadrature::DataIntegral>();
    quadrature::data_simpson(x, cube, 8, *result);
    EXPECT_NEAR(result->value, std::pow(2.6, 4) / 4.0, 1e-13);
    for (std::size_t i = 0; i < result->pieces; ++i) {
        EXPECT_NE(result->piece[i].rule, DataRule::trapezoid) << "every run here has two segments or more";
    }
    quadrature::data_trapezoid(x, line, 8, *result);
    EXPECT_NEAR(result->value, 1.5 * 2.6 * 2.6 - 2.6, 1e-13);
}

}  // namespace
