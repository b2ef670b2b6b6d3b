/*
 * Turns amounts, times and sale types into the text printed on sale documents, leaving rounding
 * and time formats to shared helpers.
 */
#include "features/printing/domain/printed_text.h"

#include "core/utils/money_rounding.h"
#include "core/utils/shown_time.h"

#include <algorithm>

namespace dovrel {

QString PrintedText::amount(double value, int decimalDigits) {
    return MoneyRounding::text(value, decimalDigits);
}

QString PrintedText::dateTime(TimePoint t) {
    return shownTime(t, ShownForm::documentTime);
}

QString PrintedText::saleType(SaleType type) {
    switch (type) {
        case SaleType::cash:
            return QStringLiteral("نقدي");
        case SaleType::dineIn:
            return QStringLiteral("داخل الصالة");
        case SaleType::delivery:
            return QStringLiteral("توصيل");
    }
    return QStringLiteral("نقدي");
}

// The digits are held to 0 to 9 before rounding; 0.004 at 2 digits rounds to 0, so it is not above
// zero.
bool PrintedText::isAboveZero(double value, int decimalDigits) {
    return MoneyRounding::round(value, std::clamp(decimalDigits, 0, 9)) > 0;
}

}  // namespace dovrel
