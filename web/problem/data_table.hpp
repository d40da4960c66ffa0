// A table of measured data as a student pastes or loads it: two columns, x
// and y, one point a row, the cells split by commas or else by spaces, tabs
// or semicolons, with or without a header row. Read into doubles, or
// refused with the row and column at fault, for the data rules
// (quadrature/data_rules.hpp).
#pragma once

#include "quadrature/data_rules.hpp"

#include <array>
#include <cstddef>
#include <string_view>

namespace web {

// The longest table text read, in bytes: a thousand rows of two long numbers.
inline constexpr std::size_t MOST_DATA_TEXT = 100000;

struct DataTable {
    std::size_t count = 0;
    bool header = false;  // its first row named the columns
    std::array<double, quadrature::MOST_DATA_POINTS> x{};
    std::array<double, quadrature::MOST_DATA_POINTS> y{};
};

// Where a table is refused: the row (its line in the text, from 1) and the
// column (1 for x, 2 for y), 0 where the fault is not one cell's, and why.
struct DataRefusal {
    int row = 0;
    int column = 0;
    char why[200] = "";
};

// Where a table's integral passes the doubles: its x's span times its y's.
inline constexpr char DATA_BEYOND_DOUBLES[] =
    "The table's integral is beyond the largest double, about 1.8e308: its segments' widths times its y's overflow.";

// Reads text into table: x strictly increasing, every number finite, two
// points at least. False, with refusal, where it cannot.
bool read_data_table(std::string_view text, DataTable& table, DataRefusal& refusal);

}  // namespace web
