// libFuzzer harness for the table of measured data a student pastes. For
// every input the reader terminates, and either refuses with a row and
// column within the text and a sentence, or gives two points or more, x
// strictly increasing and every number finite; then the data rules on them
// keep every piece inside the table, each piece's last point its next's
// first, from the table's first point to its last.

#include "quadrature/data_rules.hpp"
#include "web/problem/data_table.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace {

void require(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

void check_pieces(const quadrature::DataIntegral& integral, std::size_t count)
{
    require(integral.pieces >= 1 && integral.pieces < count);
    require(integral.piece[0].first == 0 && integral.piece[integral.pieces - 1].last == count - 1);
    for (std::size_t i = 0; i < integral.pieces; ++i) {
        const quadrature::DataPiece& piece = integral.piece[i];
        require(piece.last > piece.first && piece.last - piece.first <= 3);
        require(i == 0 || integral.piece[i - 1].last == piece.first);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static auto table = std::make_unique<web::DataTable>();
    static auto integral = std::make_unique<quadrature::DataIntegral>();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    web::DataRefusal refusal;
    if (!web::read_data_table(text, *table, refusal)) {
        require(refusal.why[0] != '\0');
        require(refusal.row >= 0 && static_cast<std::size_t>(refusal.row) <= size + 1);
        require(refusal.column >= 0 && refusal.column <= 2);
        return 0;
    }
    require(table->count >= 2 && table->count <= quadrature::MOST_DATA_POINTS);
    for (std::size_t i = 0; i < table->count; ++i) {
        require(std::isfinite(table->x[i]) && std::isfinite(table->y[i]));
        require(i == 0 || table->x[i] > table->x[i - 1]);
    }
    quadrature::data_trapezoid(table->x.data(), table->y.data(), table->count, *integral);
    check_pieces(*integral, table->count);
    quadrature::data_simpson(table->x.data(), table->y.data(), table->count, *integral);
    check_pieces(*integral, table->count);
    return 0;
}
