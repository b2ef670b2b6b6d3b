/*
 * Describes one line of a sale, whose total is worked out on each call from quantity, unit price
 * and discount instead of being stored, so it follows any change to the three.
 */
#pragma once

#include <QString>

#include <optional>

namespace dovrel {

struct SaleItem {
    struct Changes {
        std::optional<QString> productId, productName, unitName;
        std::optional<int> quantity;
        std::optional<double> unitPrice, discount;
    };

    QString id;
    QString productId;
    QString productName;
    QString unitName;
    int quantity = 0;
    double unitPrice = 0;
    // An amount for the whole line, not per unit and not a percentage: 3 units at 2.5 with a
    // discount of 1 give 6.5.
    double discount = 0;

    // Quantity times unit price less the discount; not rounded, not bounded.
    double total() const { return quantity * unitPrice - discount; }

    SaleItem copyWith(const Changes& c) const {
        SaleItem out = *this;
        if (c.productId) out.productId = *c.productId;
        if (c.productName) out.productName = *c.productName;
        if (c.unitName) out.unitName = *c.unitName;
        if (c.quantity) out.quantity = *c.quantity;
        if (c.unitPrice) out.unitPrice = *c.unitPrice;
        if (c.discount) out.discount = *c.discount;
        return out;
    }

    friend bool operator==(const SaleItem&, const SaleItem&) = default;
};

}  // namespace dovrel
