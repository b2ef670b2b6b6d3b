#pragma once

#include "core/utils/date_time.h"
#include "shared/models/cart_item.h"
#include "shared/models/order_type.h"

#include <QList>
#include <QString>

namespace dovrel {

// A cart parked by the cashier, as it was at the time of holding.
struct HeldInvoice {
    QString id;  // microseconds since the epoch at holding, as decimal text
    QList<CartItem> items;
    QString customerLabel;
    OrderType orderType = OrderType::cash;
    TimePoint createdAt{};

    // The lines at their unit prices; no discount.
    double total() const {
        double sum = 0;
        for (const CartItem& item : items) sum += item.quantity * item.unitPrice;
        return sum;
    }
    int totalItems() const {
        int sum = 0;
        for (const CartItem& item : items) sum += item.quantity;
        return sum;
    }

    friend bool operator==(const HeldInvoice&, const HeldInvoice&) = default;
};

}  // namespace dovrel
