#pragma once

#include "shared/models/sale_type.h"

#include <QString>

#include <optional>

namespace dovrel {

// The counter's order types, in their fixed order.
enum class OrderType { cash, dineIn, delivery, app };

// "pos.order_types.cash", "pos.order_types.dine_in", "pos.order_types.delivery",
// "pos.order_types.app".
QString orderTypeLabelKey(OrderType type);
// Stored by name: "cash", "dineIn", "delivery", "app"; an unknown name gives none.
QString orderTypeName(OrderType type);
std::optional<OrderType> orderTypeFromName(const QString& name);
// What a counter sale records: app orders are deliveries.
SaleType saleTypeOf(OrderType type);

}  // namespace dovrel
