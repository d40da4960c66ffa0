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

}  // namespace
