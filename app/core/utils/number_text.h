#pragma once

#include <QString>

#include <optional>

namespace dovrel {

// Arabic keyboards and scanners type Arabic-Indic (٠-٩) or Persian (۰-۹) digits and the Arabic
// decimal separator (٫); stored codes and amounts use Latin digits and ".".
QString latinDigits(const QString& text);

// A decimal number as a user types it, in any of those digits, blanks around it allowed. None
// for anything else, and for text that reads as a number that is not finite ("NaN",
// "Infinity", "1e999").
std::optional<double> parseFiniteNumber(const QString& text);

// A whole number typed the same way; none for a fraction or anything else.
std::optional<int> parseWholeNumber(const QString& text);
// The same up to 64 bits.
std::optional<qint64> parseWholeNumber64(const QString& text);

// An amount as an editable field shows it: the currency's decimal digits, Latin digits, no
// grouping, so that reading it back gives the amount at those digits.
QString amountFieldText(double amount, int decimalDigits);

}  // namespace dovrel
