// Adaptive Simpson against closed-form integrals, the properties of the
// pieces it accepts, and its two caps on work.

#include "quadrature/adaptive_simpson.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

using quadrature::adaptive_simpson;

struct Piece {
    double l, r;
};

struct Integration {
    quadrature::AdaptiveSimpsonResult result;
    std::vector<Piece> pieces;
    std::int64_t calls = 0;
};

Integration integrate(const std::function<double(double)>& f, double a, double b, double tolerance,
                      std::int64_t most = quadrature::ADAPTIVE_SIMPSON_MOST_EVALUATIONS)
{
    Integration out;
    auto counted = [&](double x) {
        ++out.calls;
        return f(x);
    };
    out.result = adaptive_simpson(counted, a, b, tolerance, most, [&](double l, double r) {
        out.pieces.push_back({l, r});
    });
    return out;
}

TEST(AdaptiveSimpson, CubicIsAcceptedWholeAfterOneHalving)
{
    // Simpson's rule is exact for cubics, so S1 = S2 and the first test passes.
    const Integration cubic = integrate([](double x) { return x * x * x - 2.0 * x; }, 0.0, 2.0, 1e-12);
    EXPECT_EQ(cubic.result.value, 0.0) << "x^4/4 - x^2 from 0 to 2; every partial sum here is exact";
    EXPECT_EQ(cubic.result.evaluations, 5) << "a, b, the mid-point and the two quarter points";
    EXPECT_EQ(cubic.result.pieces, 1);
    EXPECT_TRUE(cubic.result.reached_tolerance);
}

// Each closed form, at tolerances from 1e-6 down: the true error stays
// within the tolerance, the pieces tile [a, b] left to right, and the count
// of evaluations is the count of calls. (At 1e-3 the estimate |S2 - S1|/15
// is fooled by sqrt(x) and by 1/(1 + 25x^2), whose first five points miss
// its peak: the tolerance is aimed at, not proven.)
TEST(AdaptiveSimpson, MeetsTheToleranceWithPiecesThatTileTheInterval)
{
    struct Case {
        const char* name;
        std::function<double(double)> f;
        double a, b, integral;
    };
    const Case cases[] = {
        {"exp(x)", [](double x) { return std::exp(x); }, 0.0, 1.0, std::exp(1.0) - 1.0},
        {"sin(x)", [](double x) { return std::sin(x); }, 0.0, 3.0, 1.0 - std::cos(3.0)},
        {"sqrt(x)", [](double x) { return std::sqrt(x); }, 0.0, 1.0, 2.0 / 3.0},
        {"1/(1 + 25x^2)", [](double x) { return 1.0 / (1.0 + 25.0 * x * x); }, -1.0, 1.0, 0.4 * std::atan(5.0)},
    };
    for (const Case& c : cases) {
        for (const double tolerance : {1e-6, 1e-10}) {
            const Integration r = integrate(c.f, c.a, c.b, tolerance);
            EXPECT_TRUE(r.result.reached_tolerance) << c.name << " to " << tolerance;
            EXPECT_LE(std::fabs(c.integral - r.result.value), tolerance) << c.name << " to " << tolerance;
            EXPECT_EQ(r.result.evaluations, r.calls) << c.name;
            ASSERT_EQ(static_cast<std::int64_t>(r.pieces.size()), r.result.pieces) << c.name;
            EXPECT_EQ(r.pieces.front().l, c.a) << c.name;
            EXPECT_EQ(r.pieces.back().r, c.b) << c.name;
            for (std::size_t i = 1; i < r.pieces.size(); ++i) {
                ASSERT_EQ(r.pieces[i].l, r.pieces[i - 1].r) << c.name << ": pieces " << i - 1 << " and " << i;
            }
        }
    }
}

// sqrt(x) needs its points near 0, where its derivatives are unbounded: the
// first piece is far narrower than the last.
TEST(AdaptiveSimpson, SpendsItsPointsWhereFNeedsThem)
{
    const Integration r = integrate([](double x) { return std::sqrt(x); }, 0.0, 1.0, 1e-8);
    const double first = r.pieces.front().r - r.pieces.front().l;
    const double last = r.pieces.back().r - r.pieces.back().l;
    EXPECT_LT(first * 1e6, last) << "widths " << first << " at 0 and " << last << " at 1";
}

// A jump near 0, where doubles are dense, is still inside a piece after 100
// halvings, too narrow to matter but not yet one double wide: the depth
// cap stops it, short of a tolerance of 0. A tolerance of 0 on exp(x) stops
// at the cap on evaluations instead. Both say so.
TEST(AdaptiveSimpson, ReportsTheCapThatStoppedIt)
{
    const double at = 1e-40 / 3.0;
    const Integration jump = integrate([at](double x) { return x < at ? 0.0 : 1.0; }, 0.0, 1.0, 0.0);
    EXPECT_TRUE(jump.result.depth_capped);
    EXPECT_FALSE(jump.result.evaluations_capped);
    EXPECT_FALSE(jump.result.reached_tolerance);
    EXPECT_NEAR(jump.result.value, 1.0 - at, 1e-30) << "the piece around the jump is 2^-100 wide";

    const Integration capped = integrate([](double x) { return std::exp(x); }, 0.0, 1.0, 0.0, 1001);
    EXPECT_TRUE(capped.result.evaluations_capped);
    EXPECT_FALSE(capped.result.reached_tolerance);
    EXPECT_LE(capped.result.evaluations, 1001);
    EXPECT_EQ(capped.result.evaluations, capped.calls);
    // Depth first, the cap falls while the left end is being refined; the
    // pieces still waiting, [1/2, 1] the widest, are Simpson's rule alone,
    // whose error there is about 2^-5/2880 e.
    EXPECT_NEAR(capped.result.value, std::exp(1.0) - 1.0, 1e-4);
}

}  // namespace
