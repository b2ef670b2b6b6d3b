#pragma once

// The providers of this feature.

#include "core/state/provider.h"
#include "features/purchases/application/purchase_controller.h"

namespace dovrel {

inline const Provider<PurchaseController> purchaseProvider{
    "purchaseProvider",
    [](ProviderContainer& c) { return std::make_unique<PurchaseController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
