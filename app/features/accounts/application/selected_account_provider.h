/*
 * Registers the statement's chosen account at store scope, as a plain value holder built without
 * the container.
 */
#pragma once

#include "core/state/provider.h"
#include "features/accounts/application/selected_account_notifier.h"

namespace dovrel {

inline const Provider<SelectedAccountNotifier> selectedAccountProvider{
    "selectedAccountProvider",
    [](ProviderContainer&) { return std::make_unique<SelectedAccountNotifier>(); },
    ProviderScope::Store};

}  // namespace dovrel
