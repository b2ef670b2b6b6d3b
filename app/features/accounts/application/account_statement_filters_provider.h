/*
 * Defines the store-scoped provider of the statement filter, which the statement controller
 * watches and reads anew for each query.
 */
#pragma once

#include "core/state/provider.h"
#include "features/accounts/application/account_statement_filters_controller.h"

namespace dovrel {

inline const Provider<AccountStatementFiltersController> accountStatementFiltersProvider{
    "accountStatementFiltersProvider",
    [](ProviderContainer&) { return std::make_unique<AccountStatementFiltersController>(); },
    ProviderScope::Store};

}  // namespace dovrel
