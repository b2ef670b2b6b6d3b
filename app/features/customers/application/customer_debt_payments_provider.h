/*
 * Registers the debt payments controller with store scope, built from the container that asks for
 * it.
 */
#pragma once

#include "core/state/provider.h"
#include "features/customers/application/customer_debt_payments_controller.h"

namespace dovrel {

inline const Provider<CustomerDebtPaymentsController> customerDebtPaymentsProvider{
    "customerDebtPaymentsProvider",
    [](ProviderContainer& c) { return std::make_unique<CustomerDebtPaymentsController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
