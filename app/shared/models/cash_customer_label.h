#pragma once

#include <QString>

namespace dovrel {

// The customer text of a sale without a named customer.
inline const QString cashCustomerLabel = QStringLiteral("عميل نقدي");

}  // namespace dovrel
