#pragma once

#include "shared/models/customer.h"

#include <QList>

namespace dovrel {

// The demo store's customers and suppliers, the cash customer first.
QList<Customer> seedCustomers();

}  // namespace dovrel
