#pragma once

#include <QString>
#include <QtNumeric>

#include <limits>
#include <optional>

namespace dovrel {

// The largest and smallest quantity a product's stock keeps: a 64-bit whole number.
inline constexpr qint64 kMostStock = std::numeric_limits<qint64>::max();
inline constexpr qint64 kLeastStock = std::numeric_limits<qint64>::min();

// The stock after `change` is added (negative: taken), in 64 bits; a result past them stops at
// the nearest bound instead of wrapping round.
qint64 stockPlus(qint64 stock, qint64 change);

// A stock figure as the user typed it: a whole number with an optional sign, in Latin,
// Arabic-Indic or Persian digits, blanks around it allowed.
struct StockQuantityReading {
    std::optional<qint64> quantity;  // when it reads
    QString refusal;                 // why not, in Arabic; empty when it reads
};

// A whole number past 64 bits is refused with the largest or smallest figure a stock keeps;
// anything else that is not a whole number (a fraction, letters, empty text) with
// "أدخل قيمة صحيحة". Nothing is ever cut down to another figure.
StockQuantityReading readStockQuantity(const QString& text);

}  // namespace dovrel
