/*
 * Checks that money is rounded by the decimal digits a person typed, not by the binary value
 * stored for them.
 */
#include "core/utils/money_rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace dovrel {
namespace {

TEST(MoneyRounding, RoundsHalfAwayFromZeroAsTheAmountWasTyped) {
    struct Case {
        double amount;
        int digits;
        double expected;
    };
    // 1.005 is stored slightly below its decimal value, so rounding the stored number would give
    // 1.00 instead of 1.01.
    const Case cases[] = {
        {1.005, 2, 1.01}, {-1.005, 2, -1.01},    {0.1 + 0.2, 2, 0.3}, {2.5, 0, 3},
        {-2.5, 0, -3},    {1000.4999, 0, 1000},  {999.995, 2, 1000},  {0.0005, 3, 0.001},
        {-0.4, 0, 0},     {252100.5, 0, 252101}, {1e21, 2, 1e21},     {12.3, 2, 12.3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoneyRounding::round(c.amount, c.digits), c.expected)
            << c.amount << " at " << c.digits;
    }
    // Negative zero compares equal to zero, so the table cannot catch it and the sign is checked
    // here.
    EXPECT_FALSE(std::signbit(MoneyRounding::round(-0.4, 0)));
    EXPECT_TRUE(std::isnan(MoneyRounding::round(std::nan(""), 2)));
}

}  // namespace
}  // namespace dovrel
