#include "web/problem/data_table.hpp"

#include "web/problem/typed_reports.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace web {

namespace {

constexpr std::size_t MOST_CELLS = 3;  // a third is already one too many
constexpr std::size_t QUOTED_CELL = 24;

struct Row {
    std::size_t cells = 0;
    std::array<std::string_view, MOST_CELLS> cell{};
};

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && is_blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// A line's cells: split by commas where it has one, else by runs of
// spaces, tabs and semicolons. Past MOST_CELLS, only the count grows.
Row cells_of(std::string_view line)
{
    Row row;
    auto add = [&row](std::string_view cell) {
        if (row.cells < MOST_CELLS) {
            row.cell[row.cells] = cell;
        }
        ++row.cells;
    };
    if (line.find(',') != std::string_view::npos) {
        for (std::size_t start = 0;;) {
            const std::size_t comma = line.find(',', start);
            add(trimmed(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
            if (comma == std::string_view::npos) {
                break;
            }
            start = comma + 1;
        }
        return row;
    }
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (is_blank(line[i]) || line[i] == ';')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && !is_blank(line[i]) && line[i] != ';') {
            ++i;
        }
        if (i > start) {
            add(line.substr(start, i - start));
        }
    }
    return row;
}

// A decimal number as a table writes one: a sign, digits with at most one
// point, an exponent. No inf, nan or hexadecimal: they are not measured.
bool decimal_syntax(std::string_view cell)
{
    std::size_t i = 0;
    if (i < cell.size() && (cell[i] == '+' || cell[i] == '-')) {
        ++i;
    }
    std::size_t digits = 0;
    bool point = false;
    for (; i < cell.size() && ((cell[i] >= '0' && cell[i] <= '9') || (cell[i] == '.' && !point)); ++i) {
        point = point || cell[i] == '.';
        digits += cell[i] != '.' ? 1U : 0U;
    }
    if (digits == 0) {
        return false;
    }
    if (i < cell.size() && (cell[i] == 'e' || cell[i] == 'E')) {
        ++i;
        if (i < cell.size() && (cell[i] == '+' || cell[i] == '-')) {
            ++i;
        }
        const std::size_t first = i;
        while (i < cell.size() && cell[i] >= '0' && cell[i] <= '9') {
            ++i;
        }
        if (i == first) {
            return false;
        }
    }
    return i == cell.size();
}

// The longest cell read as a number: far past any measured value's digits.
constexpr std::size_t LONGEST_NUMBER = 400;

// The cell as a double; false where it is not a decimal number, or one
// longer than LONGEST_NUMBER (said apart, by long_number).
bool number_of(std::string_view cell, double& value)
{
    char text[LONGEST_NUMBER + 1];
    if (!decimal_syntax(cell) || cell.size() > LONGEST_NUMBER) {
        return false;
    }
    cell.copy(text, cell.size());
    text[cell.size()] = '\0';
    value = std::strtod(text, nullptr);
    return true;
}

bool refuse(DataRefusal& refusal, int row, int column)
{
    refusal.row = row;
    refusal.column = column;
    return false;
}

// The cell as a sentence quotes it: at most QUOTED_CELL bytes.
void quote(std::string_view cell, char (&out)[QUOTED_CELL + 4])
{
    const std::size_t shown = cell.size() > QUOTED_CELL ? QUOTED_CELL : cell.size();
    cell.copy(out, shown);
    std::snprintf(out + shown, sizeof out - shown, "%s", cell.size() > QUOTED_CELL ? "..." : "");
}

}  // namespace

bool read_data_table(std::string_view text, DataTable& table, DataRefusal& refusal)
{
    table.count = 0;
    table.header = false;
    refusal = DataRefusal{};
    if (text.size() > MOST_DATA_TEXT) {
        std::snprintf(refusal.why, sizeof refusal.why,
                      "The table is longer than %zu characters: the page takes up to %zu points.", MOST_DATA_TEXT,
                      quadrature::MOST_DATA_POINTS);
        return refuse(refusal, 0, 0);
    }
    int line_number = 0;
    bool first = true;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;
        ++line_number;
        const Row row = cells_of(line);
        if (row.cells == 0 || (row.cells == 1 && row.cell[0].empty())) {
            continue;  // a blank line
        }
        std::array<double, 2> values{};
        int bad = 0;  // the first cell that is not a number, from 1
        std::size_t numbers = 0;
        for (std::size_t c = 0; c < 2 && c < row.cells; ++c) {
            if (number_of(row.cell[c], values[c])) {
                ++numbers;
            } else if (bad == 0) {
                bad = static_cast<int>(c) + 1;
            }
        }
        if (numbers == 0 && first) {
            table.header = true;  // the first row names the columns
            first = false;
            continue;
        }
        first = false;
        if (bad != 0) {
            char cell[QUOTED_CELL + 4];
            quote(row.cell[static_cast<std::size_t>(bad - 1)], cell);
            const char* const name = bad == 1 ? "x" : "y";
            if (decimal_syntax(row.cell[static_cast<std::size_t>(bad - 1)])) {
                std::snprintf(refusal.why, sizeof refusal.why,
                              "Row %d, column %d (%s): \"%s\" is longer than the %zu characters the page reads "
                              "as a number.",
                              line_number, bad, name, cell, LONGEST_NUMBER);
            } else {
                std::snprintf(refusal.why, sizeof refusal.why, "Row %d, column %d (%s): \"%s\" is not a number.",
                              line_number, bad, name, cell);
            }
            return refuse(refusal, line_number, bad);
        }
        if (row.cells != 2) {
            std::snprintf(refusal.why, sizeof refusal.why,
                          "Row %d has %zu cells: each row gives two numbers, x and then y.", line_number, row.cells);
            return refuse(refusal, line_number, 0);
        }
        for (int c = 0; c < 2; ++c) {
            if (!std::isfinite(values[static_cast<std::size_t>(c)])) {
                std::snprintf(refusal.why, sizeof refusal.why,
                              "Row %d, column %d (%s): the number is beyond the largest double, about 1.8e308.",
                              line_number, c + 1, c == 0 ? "x" : "y");
                return refuse(refusal, line_number, c + 1);
            }
        }
        if (table.count == quadrature::MOST_DATA_POINTS) {
            std::snprintf(refusal.why, sizeof refusal.why,
                          "The table has more than %zu points: the page takes up to %zu.", quadrature::MOST_DATA_POINTS,
                          quadrature::MOST_DATA_POINTS);
            return refuse(refusal, line_number, 0);
        }
        if (table.count > 0) {
            const double before = table.x[table.count - 1];
            if (!(values[0] > before)) {
                char x[32];
                char x_before[32];
                format_shortest(values[0], x);
                format_shortest(before, x_before);
                std::snprintf(refusal.why, sizeof refusal.why,
                              values[0] < before
                                  ? "Row %d, column 1 (x): %s is below the x before it, %s: x must increase down the "
                                    "table."
                                  : "Row %d, column 1 (x): %s repeats the x before it, %s: each x comes once.",
                              line_number, x, x_before);
                return refuse(refusal, line_number, 1);
            }
        }
        table.x[table.count] = values[0];
        table.y[table.count] = values[1];
        ++table.count;
    }
    if (table.count < 2) {
        std::snprintf(refusal.why, sizeof refusal.why,
                      "The table has %zu point%s: the rules need two at least, and Simpson's three.", table.count,
                      table.count == 1 ? "" : "s");
        return refuse(refusal, 0, 0);
    }
    return true;
}

}  // namespace web
