/*
 * Reads and writes amounts in the C locale both ways, so the user's locale cannot change the
 * decimal sign.
 */
#include "features/work_sessions/domain/amount_text.h"

#include "core/utils/money_rounding.h"

#include <QLocale>

#include <cmath>

namespace dovrel {

std::optional<double> readAmountText(const QString& text) {
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

QString amountFieldText(double amount, int decimalDigits) {
    const double rounded = MoneyRounding::round(amount, decimalDigits);
    // -0.0 also equals 0, so -0.001 at two digits gives "0.00" without a minus.
    return QLocale::c().toString(rounded == 0 ? 0.0 : rounded, 'f', decimalDigits);
}

}  // namespace dovrel
