/*
 * Defines the store-scoped provider of the account balances, whose factory hands the container on
 * to the controller it builds.
 */
#pragma once

#include "core/state/provider.h"
#include "features/accounts/application/account_balances_controller.h"

namespace dovrel {

inline const Provider<AccountBalancesController> accountBalancesProvider{
    "accountBalancesProvider",
    [](ProviderContainer& c) { return std::make_unique<AccountBalancesController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
