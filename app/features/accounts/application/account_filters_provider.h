/*
 * Defines the store-scoped provider of the chart filter, whose controller depends on no other
 * provider and so ignores the container.
 */
#pragma once

#include "core/state/provider.h"
#include "features/accounts/application/account_filters_controller.h"

namespace dovrel {

inline const Provider<AccountFiltersController> accountFiltersProvider{
    "accountFiltersProvider",
    [](ProviderContainer&) { return std::make_unique<AccountFiltersController>(); },
    ProviderScope::Store};

}  // namespace dovrel
