/*
 * Rounds on decimal digits in text instead of multiplying, since 1.005 * 100 falls just under
 * 100.5 in binary and would round down. round() works on the absolute value and puts the sign back
 * at the end.
 */
#include "core/utils/money_rounding.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace dovrel {

double MoneyRounding::round(double amount, int decimalDigits) {
    if (!std::isfinite(amount)) return amount;
    const auto kept = static_cast<std::size_t>(std::clamp(decimalDigits, 0, 9));
    std::array<char, 400> buffer{};  // the longest fixed text of a double is about 330 chars
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                       std::fabs(amount), std::chars_format::fixed);
    std::string text(buffer.data(), written.ptr);
    const std::size_t dot = text.find('.');
    if (dot == std::string::npos || text.size() - dot - 1 <= kept) return amount;

    // The first dropped digit alone decides: 1.005 at 2 digits drops a 5, so 1.00 becomes 1.01.
    const bool roundUp = text[dot + 1 + kept] >= '5';
    text.resize(dot + 1 + kept);
    if (roundUp) {
        // Add one unit in the last kept place, carrying through nines.
        int i = static_cast<int>(text.size()) - 1;
        for (; i >= 0; --i) {
            char& c = text[static_cast<std::size_t>(i)];
            if (c == '.') continue;
            if (c != '9') {
                ++c;
                break;
            }
            c = '0';
        }
        // Every digit was a nine: 9.5 at 0 digits goes from "9." to "0." and then "10.".
        if (i < 0) text.insert(text.begin(), '1');
    }
    double rounded = 0;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    return amount < 0 && rounded != 0 ? -rounded : rounded;
}

QString MoneyRounding::text(double amount, int decimalDigits) {
    if (std::isnan(amount)) return QStringLiteral("NaN");
    const int digits = std::clamp(decimalDigits, 0, 9);
    const double rounded = round(amount, digits);
    // round() hands -0.0 back as it came; it equals 0, so it is written without a sign.
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', digits);
}

}  // namespace dovrel
