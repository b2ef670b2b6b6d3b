#pragma once

#include "core/utils/date_time.h"
#include "shared/models/sale_type.h"

#include <QString>

namespace dovrel {

// How the sale documents write numbers, times and sale types.
class PrintedText {
public:
    PrintedText() = delete;

    // Rounded half away from zero at the currency's decimal digits, Latin digits, no symbol
    // and no grouping: 2500.5 at 0 digits is "2501", 10.005 at 2 digits is "10.01".
    static QString amount(double value, int decimalDigits);
    // "yyyy/MM/dd hh:mm" and the day-period marker in Arabic, Latin digits: "2026/04/19 02:30 م".
    static QString dateTime(TimePoint t);
    // "نقدي", "داخل الصالة", "توصيل".
    static QString saleType(SaleType type);
    // Whether an amount is above zero at the currency's decimal digits.
    static bool isAboveZero(double value, int decimalDigits);
};

}  // namespace dovrel
