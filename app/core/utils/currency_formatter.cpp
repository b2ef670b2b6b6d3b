#include "core/utils/currency_formatter.h"

#include "core/utils/currency_catalog.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace dovrel {

namespace {

struct RoundedAmount {
    bool negative = false;
    std::string whole;     // digits only, no leading zeros but one "0"
    std::string fraction;  // exactly the requested digits
};

// Rounds the shortest decimal text of the value, so 1.005 (stored as 1.00499…) rounds the way
// it was typed: 1.01.
RoundedAmount roundHalfAwayFromZero(double amount, int digits) {
    if (!std::isfinite(amount)) amount = 0;
    std::array<char, 400> buffer{};  // the longest fixed text of a double is about 330 chars
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                      std::fabs(amount), std::chars_format::fixed);
    const std::string text(buffer.data(), result.ptr);
    const std::size_t dot = text.find('.');
    std::string whole = text.substr(0, dot);
    std::string fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);

    const auto kept = static_cast<std::size_t>(digits);
    bool roundUp = false;
    if (fraction.size() > kept) {
        roundUp = fraction[kept] >= '5';
        fraction.resize(kept);
    }
    fraction.append(kept - fraction.size(), '0');

    if (roundUp) {
        std::string all = whole + fraction;
        int i = static_cast<int>(all.size()) - 1;
        for (; i >= 0 && all[static_cast<std::size_t>(i)] == '9'; --i) {
            all[static_cast<std::size_t>(i)] = '0';
        }
        if (i < 0) {
            all.insert(all.begin(), '1');
        } else {
            ++all[static_cast<std::size_t>(i)];
        }
        whole = all.substr(0, all.size() - kept);
        fraction = all.substr(all.size() - kept);
    }

    const bool isZero = whole.find_first_not_of('0') == std::string::npos &&
                        fraction.find_first_not_of('0') == std::string::npos;
    return {amount < 0 && !isZero, whole, fraction};
}

QString groupThousands(const std::string& whole) {
    QString out;
    const auto size = static_cast<qsizetype>(whole.size());
    for (qsizetype i = 0; i < size; ++i) {
        if (i > 0 && (size - i) % 3 == 0) out += QLatin1Char(',');
        out += QLatin1Char(whole[static_cast<std::size_t>(i)]);
    }
    return out;
}

}  // namespace

QString CurrencyFormatter::format(double amount, const QString& currencyCode,
                                  const QString& languageCode) {
    const CurrencyOption& currency = CurrencyCatalog::resolve(currencyCode);
    const RoundedAmount rounded = roundHalfAwayFromZero(amount, currency.decimalDigits);
    QString number = groupThousands(rounded.whole);
    if (!rounded.fraction.empty()) {
        number += QLatin1Char('.') + QString::fromStdString(rounded.fraction);
    }
    // No bidi marks: the paragraph direction follows from the text, and the plain text stays
    // comparable and copyable.
    const QString sign = rounded.negative ? QStringLiteral("-") : QString();
    if (languageCode == QLatin1String("ar")) {
        return sign + number + QLatin1Char(' ') + currency.symbol;
    }
    return sign + currency.symbol + QLatin1Char(' ') + number;
}

}  // namespace dovrel
