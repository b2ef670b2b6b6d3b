/*
 * Turns a sale type into its name and translation key, and a name back into the type, with cash as
 * the answer for whatever is not recognised.
 */
#include "shared/models/sale_type.h"

namespace dovrel {

QString saleTypeName(SaleType type) {
    switch (type) {
        case SaleType::cash: return QStringLiteral("cash");
        case SaleType::dineIn: return QStringLiteral("dineIn");
        case SaleType::delivery: return QStringLiteral("delivery");
    }
    return QStringLiteral("cash");
}

// The match is exact and case-sensitive, and label keys are spelled differently from names: the
// "dine_in" of a label key would read as cash here.
SaleType saleTypeFromName(const QString& name) {
    if (name == QLatin1String("dineIn")) return SaleType::dineIn;
    if (name == QLatin1String("delivery")) return SaleType::delivery;
    return SaleType::cash;
}

QString saleTypeLabelKey(SaleType type) {
    switch (type) {
        case SaleType::cash: return QStringLiteral("sales.types.cash");
        case SaleType::dineIn: return QStringLiteral("sales.types.dine_in");
        case SaleType::delivery: return QStringLiteral("sales.types.delivery");
    }
    return QStringLiteral("sales.types.cash");
}

}  // namespace dovrel
