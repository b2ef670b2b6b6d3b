/*
 * Defines a store-scoped provider whose factory builds the customers controller from the container
 * it is given.
 */
#pragma once

#include "core/state/provider.h"
#include "features/customers/application/customers_controller.h"

namespace dovrel {

inline const Provider<CustomersController> customersProvider{
    "customersProvider",
    [](ProviderContainer& c) { return std::make_unique<CustomersController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
