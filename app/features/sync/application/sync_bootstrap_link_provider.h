#pragma once

#include "core/state/provider.h"
#include "features/sync/application/sync_bootstrap_link.h"

namespace dovrel {

// Read once at start so that every sign-in and restore is followed by a bootstrap.
inline const Provider<SyncBootstrapLink> syncBootstrapLinkProvider{
    "syncBootstrapLinkProvider",
    [](ProviderContainer& c) { return std::make_unique<SyncBootstrapLink>(c); }};

}  // namespace dovrel
