#pragma once

#include <QString>

namespace dovrel {

// One currency the store may keep its amounts in.
struct CurrencyOption {
    QString code;  // ISO 4217
    QString symbol;
    QString nameAr;
    QString nameEn;
    int decimalDigits = 2;

    // The text of the currency choice: "دينار عراقي (IQD)".
    QString label() const { return nameAr + QStringLiteral(" (") + code + QLatin1Char(')'); }

    friend bool operator==(const CurrencyOption&, const CurrencyOption&) = default;
};

}  // namespace dovrel
