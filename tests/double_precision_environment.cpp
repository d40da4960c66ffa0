// Runs every test in the program's own arithmetic: where doubles would be
// carried in a wider format, the tests, like integrate, first set the unit to
// round each operation to double. Linked into each test program, it registers
// itself before main() runs.

#include "console/double_precision.hpp"

#include <gtest/gtest.h>

namespace {

class DoublePrecision : public ::testing::Environment {
public:
    void SetUp() override { console::use_double_precision(); }
};

[[maybe_unused]] ::testing::Environment* const DOUBLE_PRECISION =
    ::testing::AddGlobalTestEnvironment(new DoublePrecision);  // owned by GoogleTest

}  // namespace
