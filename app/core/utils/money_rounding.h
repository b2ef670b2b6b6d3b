#pragma once

#include <QString>

namespace dovrel {

// Money at a currency's decimal digits (IQD 0, USD 2, KWD 3), rounded half away from zero from
// the amount's shortest decimal text, so 1.005 rounds the way it was typed: 1.01. Amounts are
// compared and tested for zero only in this form, so that sums carrying binary noise
// (0.1 + 0.2) are not taken for a difference. A value that is not finite comes back unchanged.
class MoneyRounding {
public:
    MoneyRounding() = delete;

    static double round(double amount, int decimalDigits);
    // The rounded amount as files and prefilled fields write it: Latin digits, no symbol and no
    // grouping, never "-0"; "NaN" for a value that is not a number. 2500.5 at 0 digits is
    // "2501", 10.005 at 2 digits is "10.01".
    static QString text(double amount, int decimalDigits);
};

}  // namespace dovrel
