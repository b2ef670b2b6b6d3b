/*
 * Defines the store-scoped provider of the chart of accounts; building its controller restores or
 * seeds the chart.
 */
#pragma once

#include "core/state/provider.h"
#include "features/accounts/application/accounts_controller.h"

namespace dovrel {

inline const Provider<AccountsController> accountsProvider{
    "accountsProvider",
    [](ProviderContainer& c) { return std::make_unique<AccountsController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
