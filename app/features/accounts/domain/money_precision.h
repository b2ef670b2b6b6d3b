#pragma once

namespace dovrel {

// Money is compared at the store currency's decimal digits (IQD 0, USD 2, KWD 3), each side
// rounded half away from zero (MoneyRounding), so that 2.05 + 8.05 equals 10.10. A number
// that is not finite equals nothing and is not positive.
double roundMoney(double amount, int decimals);
bool sameMoney(double a, double b, int decimals);
// Above zero once rounded.
bool isPositiveMoney(double amount, int decimals);

}  // namespace dovrel
