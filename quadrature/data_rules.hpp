// Rules for measured data: the integral of y over x from a table of points
// (x_i, y_i), i = 0 to count - 1, x strictly increasing, at any spacing.
//
//   data_trapezoid  the trapezoid on each segment, (x_(i+1) - x_i) (y_i +
//                   y_(i+1)) / 2, over unequal segments as well as equal
//   data_simpson    the textbook's scheme for data: the table cut into runs
//                   of equal consecutive segments; on each run Simpson's
//                   1/3 rule over its pairs and, where the run has an odd
//                   number of segments, the 3/8 rule over its last three; a
//                   run of one segment takes the trapezoid
//
// Segments count as equal where they differ by no more than
// EQUAL_SEGMENT_SHARE of the larger: data typed in decimals, as 0.1, 0.2,
// 0.3, has differences that doubles round apart by a few units in the
// last place.
//
// Each piece the scheme takes is kept, with its first and last point and
// its rule, and the running integral at each point, for the page to show
// which rule took which segments. Sums run left to right, piece by piece,
// so the double is the same on every compiler. Nothing is allocated: the
// caller's arrays hold at most MOST_DATA_POINTS points.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>

namespace quadrature {

inline constexpr std::size_t MOST_DATA_POINTS = 1000;
inline constexpr double EQUAL_SEGMENT_SHARE = 1e-9;

enum class DataRule { trapezoid, simpson, three_eighths };

struct DataPiece {
    std::size_t first;  // its first point
    std::size_t last;   // its last point: first + 1, + 2 or + 3
    DataRule rule;
    double value;
};

struct DataIntegral {
    double value = 0.0;
    std::size_t pieces = 0;
    std::array<DataPiece, MOST_DATA_POINTS> piece{};
    std::array<double, MOST_DATA_POINTS> running{};  // the integral from x_0 to x_i
};

namespace data_detail {

inline bool equal_segments(double h, double k)
{
    return std::fabs(h - k) <= EQUAL_SEGMENT_SHARE * std::fmax(std::fabs(h), std::fabs(k));
}

// One piece from point `first` over `segments` equal segments by `rule`,
// with h the mean of its segments, (x_last - x_first) / segments.
inline double piece_value(const double* x, const double* y, std::size_t first, std::size_t segments, DataRule rule)
{
    const std::size_t last = first + segments;
    const double width = x[last] - x[first];
    switch (rule) {
    case DataRule::trapezoid:
        return (width * (y[first] + y[last])) / 2.0;
    case DataRule::simpson:
        return (width * ((y[first] + 4.0 * y[first + 1]) + y[last])) / 6.0;
    case DataRule::three_eighths:
        break;
    }
    return (width * (((y[first] + 3.0 * y[first + 1]) + 3.0 * y[first + 2]) + y[last])) / 8.0;
}

inline void add_piece(const double* x, const double* y, std::size_t first, std::size_t segments, DataRule rule,
                      DataIntegral& result)
{
    const double value = piece_value(x, y, first, segments, rule);
    result.piece[result.pieces++] = DataPiece{first, first + segments, rule, value};
    result.value = value + result.value;
    // Inside a parabola or a cubic the running integral is known at its end
    // alone; the points inside carry the trapezoid's partial area, so that
    // the curve is drawn through every point without claiming more.
    for (std::size_t i = first + 1; i < first + segments; ++i) {
        result.running[i] = result.running[i - 1] + ((x[i] - x[i - 1]) * (y[i - 1] + y[i])) / 2.0;
    }
    result.running[first + segments] = result.value;
}

}  // namespace data_detail

// Preconditions: 2 <= count <= MOST_DATA_POINTS, x strictly increasing,
// every x and y finite.
inline void data_trapezoid(const double* x, const double* y, std::size_t count, DataIntegral& result)
{
    result = DataIntegral{};
    for (std::size_t i = 0; i + 1 < count; ++i) {
        data_detail::add_piece(x, y, i, 1, DataRule::trapezoid, result);
    }
}

inline void data_simpson(const double* x, const double* y, std::size_t count, DataIntegral& result)
{
    result = DataIntegral{};
    std::size_t start = 0;
    while (start + 1 < count) {
        // The run of equal segments from point start.
        std::size_t end = start + 1;
        while (end + 1 < count && data_detail::equal_segments(x[end + 1] - x[end], x[start + 1] - x[start])) {
            ++end;
        }
        const std::size_t segments = end - start;
        if (segments == 1) {
            data_detail::add_piece(x, y, start, 1, DataRule::trapezoid, result);
        } else {
            const std::size_t pairs_end = segments % 2 == 0 ? end : end - 3;
            for (std::size_t i = start; i < pairs_end; i += 2) {
                data_detail::add_piece(x, y, i, 2, DataRule::simpson, result);
            }
            if (pairs_end < end) {
                data_detail::add_piece(x, y, pairs_end, 3, DataRule::three_eighths, result);
            }
        }
        start = end;
    }
}

}  // namespace quadrature
