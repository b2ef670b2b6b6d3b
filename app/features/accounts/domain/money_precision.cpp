/*
 * Compares money amounts after rounding them to the currency's digits.
 */
#include "features/accounts/domain/money_precision.h"

#include "core/utils/money_rounding.h"

#include <cmath>

namespace dovrel {

double roundMoney(double amount, int decimals) { return MoneyRounding::round(amount, decimals); }

bool sameMoney(double a, double b, int decimals) {
    if (!std::isfinite(a) || !std::isfinite(b)) return false;
    return roundMoney(a, decimals) == roundMoney(b, decimals);
}

// At 2 decimals 0.004 rounds to 0 and is not positive, while 0.006 rounds to 0.01 and is.
bool isPositiveMoney(double amount, int decimals) {
    return std::isfinite(amount) && roundMoney(amount, decimals) > 0;
}

}  // namespace dovrel
