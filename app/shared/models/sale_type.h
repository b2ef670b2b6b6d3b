#pragma once

#include <QString>

namespace dovrel {

enum class SaleType { cash, dineIn, delivery };

// Carried by name: "cash", "dineIn", "delivery"; an unknown name reads as cash.
QString saleTypeName(SaleType type);
SaleType saleTypeFromName(const QString& name);
// "sales.types.cash", "sales.types.dine_in", "sales.types.delivery".
QString saleTypeLabelKey(SaleType type);

}  // namespace dovrel
