/*
 * Gives each order type its translation key, its stored name and the sale type it records. Reading
 * a name back compares it with the output of orderTypeName, so the two directions cannot drift
 * apart.
 */
#include "shared/models/order_type.h"

namespace dovrel {

QString orderTypeLabelKey(OrderType type) {
    switch (type) {
        case OrderType::cash: return QStringLiteral("pos.order_types.cash");
        // The key uses "dine_in", while the stored name is "dineIn"; one cannot be built from the
        // other.
        case OrderType::dineIn: return QStringLiteral("pos.order_types.dine_in");
        case OrderType::delivery: return QStringLiteral("pos.order_types.delivery");
        case OrderType::app: return QStringLiteral("pos.order_types.app");
    }
    return QStringLiteral("pos.order_types.cash");
}

QString orderTypeName(OrderType type) {
    switch (type) {
        case OrderType::cash: return QStringLiteral("cash");
        case OrderType::dineIn: return QStringLiteral("dineIn");
        case OrderType::delivery: return QStringLiteral("delivery");
        case OrderType::app: return QStringLiteral("app");
    }
    return QStringLiteral("cash");
}

std::optional<OrderType> orderTypeFromName(const QString& name) {
    // A new order type must be added to this list too, or its stored name reads as none.
    for (OrderType type :
         {OrderType::cash, OrderType::dineIn, OrderType::delivery, OrderType::app}) {
        if (orderTypeName(type) == name) return type;
    }
    return std::nullopt;
}

SaleType saleTypeOf(OrderType type) {
    switch (type) {
        case OrderType::cash: return SaleType::cash;
        case OrderType::dineIn: return SaleType::dineIn;
        // The mapping is not reversible: a delivery sale does not tell which of the two it came
        // from.
        case OrderType::delivery:
        case OrderType::app: return SaleType::delivery;
    }
    return SaleType::cash;
}

}  // namespace dovrel
