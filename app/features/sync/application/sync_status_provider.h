#pragma once

#include "core/state/provider.h"
#include "features/sync/application/sync_status_controller.h"

namespace dovrel {

// Not reset by the store-scope switch: it follows the providers it is made from.
inline const Provider<SyncStatusController> syncStatusProvider{
    "syncStatusProvider",
    [](ProviderContainer& c) { return std::make_unique<SyncStatusController>(c); }};

}  // namespace dovrel
