/*
 * Converts customer types to their stored names and back, and builds translation keys from those
 * names.
 */
#include "shared/models/customer_type.h"

namespace dovrel {

QString customerTypeName(CustomerType type) {
    switch (type) {
        case CustomerType::cash: return QStringLiteral("cash");
        case CustomerType::customer: return QStringLiteral("customer");
        case CustomerType::supplier: return QStringLiteral("supplier");
    }
    return QStringLiteral("customer");
}

// The match is exact and case-sensitive, so "Cash" gives none.
std::optional<CustomerType> customerTypeFromName(const QString& name) {
    if (name == QLatin1String("cash")) return CustomerType::cash;
    if (name == QLatin1String("customer")) return CustomerType::customer;
    if (name == QLatin1String("supplier")) return CustomerType::supplier;
    return std::nullopt;
}

QString customerTypeLabelKey(CustomerType type) {
    // The supplier type gives "customers.types.supplier", so renaming a stored name also changes
    // the key.
    return QStringLiteral("customers.types.") + customerTypeName(type);
}

}  // namespace dovrel
