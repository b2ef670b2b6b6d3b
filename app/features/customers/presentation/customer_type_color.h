#pragma once

#include "shared/models/customer_type.h"

#include <QColor>

namespace dovrel {

// Amber for cash, orange for customer, green for supplier.
QColor customerTypeColor(CustomerType type);

}  // namespace dovrel
