/*
 * Parses typed numbers and writes amounts for editing, both through the C locale, so the system's
 * regional settings change nothing. The parsers share one path: latinDigits(), a trim, then a
 * conversion whose ok flag decides between the value and none.
 */
#include "core/utils/number_text.h"

#include "core/utils/money_rounding.h"

#include <QLocale>

#include <cmath>

namespace dovrel {

QString latinDigits(const QString& text) {
    QString out = text;
    for (QChar& ch : out) {
        const char16_t u = ch.unicode();
        if (u >= 0x0660 && u <= 0x0669) {
            // Each digit block runs from 0 to 9 in order, so the offset carries over: U+0665 gives
            // '5'.
            ch = QChar(u'0' + (u - 0x0660));
        } else if (u >= 0x06F0 && u <= 0x06F9) {
            ch = QChar(u'0' + (u - 0x06F0));
        } else if (u == 0x066B) {
            ch = QChar(u'.');
        }
    }
    return out;
}

std::optional<double> parseFiniteNumber(const QString& text) {
    bool ok = false;
    const double value = QLocale::c().toDouble(latinDigits(text).trimmed(), &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> parseWholeNumber(const QString& text) {
    bool ok = false;
    // ok is also false past the range of int: "3000000000" gives none here, but a value in
    // parseWholeNumber64().
    const int value = QLocale::c().toInt(latinDigits(text).trimmed(), &ok);
    if (!ok) return std::nullopt;
    return value;
}

std::optional<qint64> parseWholeNumber64(const QString& text) {
    bool ok = false;
    const qint64 value = QLocale::c().toLongLong(latinDigits(text).trimmed(), &ok);
    if (!ok) return std::nullopt;
    return value;
}

QString amountFieldText(double amount, int decimalDigits) {
    const double rounded = MoneyRounding::round(amount, decimalDigits);
    return QLocale::c().toString(rounded == 0 ? 0.0 : rounded, 'f', decimalDigits);
}

}  // namespace dovrel
