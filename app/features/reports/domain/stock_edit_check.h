#pragma once

#include <QString>

#include <optional>

namespace dovrel {

// What stops a hand-set stock from being saved, by field.
struct StockEditCheck {
    std::optional<QString> quantity;
    std::optional<QString> reason;
    std::optional<qint64> value;  // the new quantity, when it passed

    bool passed() const { return !quantity && !reason; }
};

// The new stock must be a 64-bit whole number (readStockQuantity), negative only while selling
// below zero is allowed; the reason must not be blank.
StockEditCheck checkStockEdit(const QString& quantityText, const QString& reason,
                              bool allowNegative);

}  // namespace dovrel
