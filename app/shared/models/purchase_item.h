/*
 * Describes one line of a purchase as a value changed by copying; copyWith can alter only the
 * quantity and unit cost, so the copy stays tied to the same product.
 */
#pragma once

#include <QString>

#include <optional>

namespace dovrel {

struct PurchaseItem {
    struct Changes {
        std::optional<int> quantity;
        std::optional<double> unitCost;
    };

    QString id;
    QString productId;
    QString productName;
    int quantity = 0;
    double unitCost = 0;

    PurchaseItem copyWith(const Changes& c) const {
        PurchaseItem out = *this;
        if (c.quantity) out.quantity = *c.quantity;
        if (c.unitCost) out.unitCost = *c.unitCost;
        return out;
    }

    friend bool operator==(const PurchaseItem&, const PurchaseItem&) = default;
};

}  // namespace dovrel
