#pragma once

#include <QString>

#include <optional>

namespace dovrel {

// Typed money: a decimal number with Latin digits, blanks around it allowed. None for anything
// else, and for text that reads as a number that is not finite ("NaN", "Infinity", "1e999").
std::optional<double> readAmountText(const QString& text);

// An amount as an editable field shows it: the currency's decimal digits, no grouping, so that
// reading it back gives the amount at those digits.
QString amountFieldText(double amount, int decimalDigits);

}  // namespace dovrel
