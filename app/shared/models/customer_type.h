#pragma once

#include <QString>

#include <optional>

namespace dovrel {

enum class CustomerType { cash, customer, supplier };

// Stored by name: "cash", "customer", "supplier".
QString customerTypeName(CustomerType type);
std::optional<CustomerType> customerTypeFromName(const QString& name);
// The translation key of its shown name.
QString customerTypeLabelKey(CustomerType type);

}  // namespace dovrel
