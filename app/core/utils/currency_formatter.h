#pragma once

#include <QString>

namespace dovrel {

// Money text with Latin digits, "," grouping and "." decimals, at the currency's decimal
// digits rounded half away from zero. Arabic puts the symbol after the number, other
// languages before it; a negative amount starts with "-".
class CurrencyFormatter {
public:
    CurrencyFormatter() = delete;

    // `currencyCode` is any stored or typed currency text (normalised by the catalog);
    // `languageCode` is the app's language ("ar", "en").
    static QString format(double amount, const QString& currencyCode, const QString& languageCode);
};

}  // namespace dovrel
