// Romberg integration against the closed forms: column 1 is the trapezoid,
// column 2 Simpson's rule, column 3 Boole's rule, exact for a quintic.

#include "closed_forms.hpp"
#include "quadrature/integrand.hpp"
#include "quadrature/romberg.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using quadrature::RombergTable;

// Near x = 0.8 the integrand cancels terms of several hundred, whose last
// place is 5.7e-14, so every entry carries rounding of about that size.
constexpr double ROUNDING = 1e-13;

TEST(RombergTable, BuiltInProblemStopsAtRowFourWithTheClosedFormValues)
{
    RombergTable table;
    const int rows = quadrature::romberg_table(0.0, 0.8, table);
    ASSERT_EQ(rows, 4) << "rows 2 and 3 differ by more than 1e-9; columns 3 and 4 of row 4 agree";

    EXPECT_EQ(table[1][1], 0.4 * (quadrature::integrand(0.0) + quadrature::integrand(0.8)))
        << "R[1][1] is the one-panel trapezoid";
    for (std::size_t k = 1; k <= 4; ++k) {
        const double panels = std::pow(2.0, static_cast<double>(k - 1));
        EXPECT_NEAR(table[k][1], closed_forms::trapezoid(panels), ROUNDING) << "R[" << k << "][1] is the trapezoid";
        if (k >= 2) {
            EXPECT_NEAR(table[k][2], closed_forms::simpson(panels), ROUNDING) << "R[" << k << "][2] is Simpson's rule";
        }
    }
    EXPECT_NEAR(table[3][3], closed_forms::EXACT_INTEGRAL, ROUNDING) << "R[3][3], Boole's rule, is exact";
    EXPECT_NEAR(table[4][3], closed_forms::EXACT_INTEGRAL, ROUNDING) << "R[4][3], Boole's rule, is exact";
    EXPECT_NEAR(table[4][4], closed_forms::EXACT_INTEGRAL, ROUNDING) << "R[4][4] adds only rounding";
}

TEST(RombergTable, StaleCellsAreOverwrittenBeforeTheyAreRead)
{
    RombergTable fresh;
    const int fresh_rows = quadrature::romberg_table(0.0, 0.8, fresh);

    RombergTable stale;
    for (auto& row : stale) {
        row.fill(std::numeric_limits<double>::quiet_NaN());
    }
    const int stale_rows = quadrature::romberg_table(0.0, 0.8, stale);

    ASSERT_EQ(stale_rows, fresh_rows) << "a table full of NaN stops at the same row";
    for (std::size_t k = 1; k <= static_cast<std::size_t>(fresh_rows); ++k) {
        for (std::size_t j = 1; j <= k; ++j) {
            EXPECT_EQ(stale[k][j], fresh[k][j]) << "R[" << k << "][" << j << "] from a table full of NaN";
        }
    }
}

// A student's tolerance moves the stop: on e^x over [0, 1] rows k and
// k - 1 differ by about 4^-k times the first, so 1e-3 stops rows before
// 1e-12; and a tolerance of 0 builds the same rows on to the limit.
TEST(RombergTable, StopsAtTheTolerancesAskedFor)
{
    auto f = [](double x) { return std::exp(x); };
    RombergTable coarse;
    RombergTable fine;
    RombergTable all;
    const quadrature::RombergRows at_coarse = quadrature::romberg_table(f, 0.0, 1.0, 20, coarse, 1e-3);
    const quadrature::RombergRows at_fine = quadrature::romberg_table(f, 0.0, 1.0, 20, fine, 1e-12);
    const quadrature::RombergRows to_limit = quadrature::romberg_table(f, 0.0, 1.0, 12, all, 0.0);
    EXPECT_TRUE(at_coarse.converged && at_fine.converged);
    EXPECT_LT(at_coarse.last_row, at_fine.last_row);
    EXPECT_TRUE(!to_limit.converged && to_limit.last_row == 12) << "0 is never met";
    const auto row = static_cast<std::size_t>(at_fine.last_row);
    EXPECT_NEAR(fine[row][row], std::exp(1.0) - 1.0, 1e-11);
    for (std::size_t j = 1; j <= static_cast<std::size_t>(at_fine.last_row); ++j) {
        EXPECT_EQ(all[static_cast<std::size_t>(at_fine.last_row)][j],
                  fine[static_cast<std::size_t>(at_fine.last_row)][j])
            << "the same rows, whatever the stop";
    }
}

}  // namespace
